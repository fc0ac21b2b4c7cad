// Finding the panel's manifest entry and the window settings taken from it.
#include "pluginmanifest.h"
#include "resourcecollections.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

namespace {

QJsonObject parse(const char *json)
{
    // Text that does not parse gives a null document and so an empty object, which means a typo in
    // a test's JSON shows up as missing fields, not as a parse error.
    return QJsonDocument::fromJson(json).object();
}

} // namespace

class TestPluginManifest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test, so the resource collections are registered by the time
    // readPluginManifest is called.
    void initTestCase() { registerResourceCollections(); }

    void shippedManifestHasThePanelEntryOnly_data()
    {
        QTest::addColumn<QString>("panelId");
        QTest::addColumn<bool>("found");
        QTest::newRow("the panel") << "tesmardam" << true;
        // A leading part of the real id, so a lookup that matched by prefix would fail here.
        QTest::newRow("another id") << "tesmar" << false;
        QTest::newRow("empty id") << "" << false;
    }

    void shippedManifestHasThePanelEntryOnly()
    {
        QFETCH(QString, panelId);
        QFETCH(bool, found);
        const auto entry = findPanelEntry(readPluginManifest(), panelId);
        QCOMPARE(entry.has_value(), found);
        // A row that expects nothing has an empty optional, which must not be dereferenced.
        if (found)
            QCOMPARE(entry->value("type").toString(), QStringLiteral("panel"));
    }

    void shippedPanelWindowSettings()
    {
        const auto settings = PanelWindowSettings::fromPanelEntry(
            *findPanelEntry(readPluginManifest(), "tesmardam"));
        QCOMPARE(settings.title, QStringLiteral("Tesmar DAM"));
        QCOMPARE(settings.minimumSize, QSize(429, 399));
        QCOMPARE(settings.maximumSize, QSize(1999, 1999));
        // Smaller than the minimum of 429 x 399 and expected as it stands: the settings do not
        // raise the preferred size to the minimum.
        QCOMPARE(settings.preferredSize, QSize(229, 299));
    }

    void firstEntryWithTheIdWinsWhateverItsType()
    {
        // Both entries have the id x and differ in n, so n tells which was returned: 1 is the
        // command that comes first, 2 the panel.
        const QJsonObject manifest = parse(R"({"entrypoints": [
            {"type": "command", "id": "x", "n": 1}, {"type": "panel", "id": "x", "n": 2}]})");
        QCOMPARE(findPanelEntry(manifest, "x")->value("n").toInt(), 1);
    }

    void emptyFloatingSizeFallsBackToDockedSize()
    {
        const QJsonObject entry = parse(R"({"label": {"default": "P"},
            "minimumSize": {"width": 10, "height": 10}, "maximumSize": {"width": 0, "height": 0},
            "preferredDockedSize": {"width": 300, "height": 500}, "preferredFloatingSize": {}})");
        const auto settings = PanelWindowSettings::fromPanelEntry(entry);
        // The docked 300 x 500 comes out one less each way, and the maximum of 0 x 0 becomes -1 x
        // -1 by the same step.
        QCOMPARE(settings.preferredSize, QSize(299, 499));
        QVERIFY(!settings.maximumSize.isValid()); // -1 x -1: not applied by the window
    }

    void entryWithoutRequiredFieldIsRefused_data()
    {
        QTest::addColumn<QString>("missing");
        for (const char *field : {"label", "minimumSize", "maximumSize", "preferredFloatingSize"})
            QTest::newRow(field) << field;
    }

    void entryWithoutRequiredFieldIsRefused()
    {
        QFETCH(QString, missing);
        // Starting from the complete shipped entry leaves the removed field as the only cause of
        // the exception. An absent preferredFloatingSize is refused, while the empty one above
        // falls back to the docked size.
        QJsonObject entry = *findPanelEntry(readPluginManifest(), "tesmardam");
        entry.remove(missing);
        QVERIFY_EXCEPTION_THROWN(PanelWindowSettings::fromPanelEntry(entry), std::runtime_error);
    }
};

QTEST_APPLESS_MAIN(TestPluginManifest)
#include "tst_pluginmanifest.moc"
