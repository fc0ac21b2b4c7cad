// Finding a process's descendants in a process table: every depth, parents first, and no process
// claimed through a parent id that now names someone else.
#include "platform/processtree.h"

#include <QtTest>

#include <algorithm>
#include <map>

// Both vector types are used as data columns, which QtTest stores as QVariant values.
Q_DECLARE_METATYPE(std::vector<ProcessEntry>)
Q_DECLARE_METATYPE(std::vector<ProcessId>)

class ProcessTreeTest : public QObject
{
    Q_OBJECT

private slots:
    void listsDescendantsParentsFirst_data();
    void listsDescendantsParentsFirst();
};

void ProcessTreeTest::listsDescendantsParentsFirst_data()
{
    QTest::addColumn<std::vector<ProcessEntry>>("table");
    QTest::addColumn<ProcessId>("root");
    QTest::addColumn<std::vector<ProcessId>>("expected");

    // Entries are {pid, parent, start time}.
    QTest::newRow("every depth, grandchildren listed before their parents in the table")
        << std::vector<ProcessEntry>{{40, 30, 0}, {30, 20, 0}, {20, 10, 0},
                                     {21, 10, 0}, {10, 1, 0},  {1, 0, 0}}
        << ProcessId{10} << std::vector<ProcessId>{20, 21, 30, 40};
    // 50 and 60 form a tree beside the root's, linked to it only through their common ancestor 1.
    QTest::newRow("other trees and the root itself are left out")
        << std::vector<ProcessEntry>{{10, 1, 0}, {20, 10, 0}, {50, 1, 0}, {60, 50, 0}}
        << ProcessId{10} << std::vector<ProcessId>{20};
    // With no entry for 10 there is no start time to compare 20 with, so the parent id alone
    // decides.
    QTest::newRow("root already gone from the table")
        << std::vector<ProcessEntry>{{20, 10, 0}, {30, 20, 0}} << ProcessId{10}
        << std::vector<ProcessId>{20, 30};
    QTest::newRow("no children") << std::vector<ProcessEntry>{{10, 1, 0}, {20, 1, 0}}
                                 << ProcessId{10} << std::vector<ProcessId>{};
    // 20 started at 100, before 10 did at 500, so its parent id must mean an earlier process. 30
    // is newer than 20 but goes with it; 21, started at 700, stays.
    QTest::newRow("process older than its parent id holds a stale id, with its subtree")
        << std::vector<ProcessEntry>{{10, 1, 500}, {20, 10, 100}, {30, 20, 600}, {21, 10, 700}}
        << ProcessId{10} << std::vector<ProcessId>{21};
    QTest::newRow("same start time as the parent is a child")
        << std::vector<ProcessEntry>{{10, 1, 500}, {20, 10, 500}} << ProcessId{10}
        << std::vector<ProcessId>{20};
    // A start time of 0 means unknown: compared as a number, 20 would look older than 10 and be
    // dropped. 30 is measured against its own parent 20, not against the root, so its 100 before
    // the root's 500 does not matter.
    QTest::newRow("unknown start times keep the parent link")
        << std::vector<ProcessEntry>{{10, 1, 500}, {20, 10, 0}, {30, 20, 100}} << ProcessId{10}
        << std::vector<ProcessId>{20, 30};
    // Following the links from 10 leads through 20 and 30 back to 10, where the search must stop
    // without listing the root.
    QTest::newRow("parent ids forming a cycle through the root")
        << std::vector<ProcessEntry>{{10, 30, 0}, {20, 10, 0}, {30, 20, 0}} << ProcessId{10}
        << std::vector<ProcessId>{20, 30};
}

void ProcessTreeTest::listsDescendantsParentsFirst()
{
    QFETCH(std::vector<ProcessEntry>, table);
    QFETCH(ProcessId, root);
    QFETCH(std::vector<ProcessId>, expected);

    const std::vector<ProcessId> found = descendantsInTable(root, table);

    // The order among siblings is left open, so membership is compared on sorted copies. A process
    // listed twice would still show, as the lengths would differ.
    std::vector<ProcessId> sortedFound = found;
    std::sort(sortedFound.begin(), sortedFound.end());
    std::sort(expected.begin(), expected.end());
    QCOMPARE(QVector<ProcessId>(sortedFound.begin(), sortedFound.end()),
             QVector<ProcessId>(expected.begin(), expected.end()));

    std::map<ProcessId, ProcessId> parentOf;
    for (const ProcessEntry &entry : table)
        parentOf[entry.pid] = entry.parentPid;
    // The comparison above has ended the test if found held an id outside the expected ones, so
    // the lookup in parentOf succeeds for these rows.
    for (std::size_t i = 0; i < found.size(); ++i) {
        const ProcessId parent = parentOf.at(found[i]);
        const auto parentPlace = std::find(found.begin(), found.end(), parent);
        // A parent that is missing from the list is found at end(), which is not before position
        // i, so that fails too. In the first row 40 must come after 30, and 30 after 20.
        QVERIFY2(
            parent == root || parentPlace < found.begin() + static_cast<long>(i),
            qPrintable(QStringLiteral("%1 listed before its parent %2").arg(found[i]).arg(parent)));
    }
}

QTEST_GUILESS_MAIN(ProcessTreeTest)
#include "tst_processtree.moc"
