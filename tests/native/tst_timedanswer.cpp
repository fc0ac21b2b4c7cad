// One answer to each secret store call: the store's when it comes in time, else "did not answer in
// time" once, with the store's late answer ignored; none when the store goes first.
#include "keptsession/timedanswer.h"

#include <QPointer>
#include <QtTest>

namespace {

constexpr int kTimeoutMs = 50;

struct Received
{
    QList<SecretStore::Outcome> outcomes;
    QStringList details;
    SecretStore::Done receiver()
    {
        return [this](const SecretStore::Answer &answer) {
            outcomes << answer.outcome;
            details << answer.detail;
        };
    }
};

} // namespace

Q_DECLARE_METATYPE(SecretStore::Outcome)

class TestTimedAnswer : public QObject
{
    Q_OBJECT

private slots:
    void oneAnswerWhicheverComesFirst_data()
    {
        QTest::addColumn<int>("storeAnswersAfterMs");
        QTest::addColumn<SecretStore::Outcome>("outcome");
        QTest::addColumn<QString>("detail");
        QTest::newRow("the store in time") << 0 << SecretStore::Outcome::Done << "";
        QTest::newRow("the store too late") << kTimeoutMs * 4 << SecretStore::Outcome::NoStore
                                            << "the secret store did not answer in time";
    }

    void oneAnswerWhicheverComesFirst()
    {
        QFETCH(int, storeAnswersAfterMs);
        QFETCH(SecretStore::Outcome, outcome);
        QFETCH(QString, detail);
        QObject store;
        Received received;
        QPointer<TimedAnswer> answer(new TimedAnswer(kTimeoutMs, received.receiver(), &store));
        // As the job's end reaches it: through a connection that goes with the answer.
        QTimer storeAnswers;
        storeAnswers.setSingleShot(true);
        connect(&storeAnswers, &QTimer::timeout, answer, [&answer] {
            answer->give({SecretStore::Outcome::Done, "s3cr3t", {}});
        });
        storeAnswers.start(storeAnswersAfterMs);
        QVERIFY(received.outcomes.isEmpty());

        QTRY_COMPARE(received.outcomes.size(), 1);
        // Once answered, it goes, and whatever comes later reaches nothing.
        QTRY_VERIFY(answer.isNull());
        QTest::qWait(kTimeoutMs * 5);
        QCOMPARE(received.outcomes, QList<SecretStore::Outcome>{outcome});
        QCOMPARE(received.details, QStringList{detail});
    }

    void aSecondAnswerBeforeItIsGoneIsIgnored()
    {
        QObject store;
        Received received;
        auto *answer = new TimedAnswer(kTimeoutMs, received.receiver(), &store);
        answer->give({SecretStore::Outcome::NotFound, {}, {}});
        answer->give({SecretStore::Outcome::Done, "s3cr3t", {}});
        QTest::qWait(kTimeoutMs * 2);
        QCOMPARE(received.outcomes, QList<SecretStore::Outcome>{SecretStore::Outcome::NotFound});
    }

    void noAnswerOnceTheStoreIsGone()
    {
        Received received;
        auto store = std::make_unique<QObject>();
        QPointer<TimedAnswer> answer(new TimedAnswer(kTimeoutMs, received.receiver(), store.get()));
        store.reset();
        QVERIFY(answer.isNull());
        QTest::qWait(kTimeoutMs * 2);
        QVERIFY(received.outcomes.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestTimedAnswer)
#include "tst_timedanswer.moc"
