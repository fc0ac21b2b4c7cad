// Large buffers freed by the program go back to the system instead of staying in the heap, and the
// web engine's helper processes are started with the same allocator setting.
#include "heapretention.h"

#include <QtTest>

#include <cstdlib>
#include <cstring>
#include <malloc.h>

// Where a buffer's address goes, so that the compiler cannot leave out an allocation nobody reads.
void *volatile lastBuffer = nullptr;

class TestHeapRetention : public QObject
{
    Q_OBJECT

private slots:
    // Unfixed, the first free would raise glibc's threshold and the smaller buffers after it would
    // come from the heap, which keeps them once freed.
    void freedLargeBuffersLeaveTheProcess()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("AddressSanitizer brings its own allocator");
#endif
        qunsetenv("GLIBC_TUNABLES");
        limitHeapRetention();
        const size_t mappedBefore = mallinfo2().hblks;
        for (size_t megabytes : {8, 6, 4, 2}) {
            const size_t bytes = megabytes * 1024 * 1024;
            void *buffer = std::malloc(bytes);
            lastBuffer = buffer;
            std::memset(buffer, 1, bytes);
            QCOMPARE(mallinfo2().hblks, mappedBefore + 1);
            std::free(buffer);
            QCOMPARE(mallinfo2().hblks, mappedBefore);
        }
    }

    void helperProcessesGetTheSetting_data()
    {
        QTest::addColumn<QByteArray>("given");
        QTest::addColumn<QByteArray>("forHelpers");
        QTest::newRow("nothing given")
            << QByteArray() << QByteArray("glibc.malloc.mmap_threshold=131072");
        QTest::newRow("the user's setting comes last, so it wins")
            << QByteArray("glibc.malloc.arena_max=2")
            << QByteArray("glibc.malloc.mmap_threshold=131072:glibc.malloc.arena_max=2");
    }

    void helperProcessesGetTheSetting()
    {
        QFETCH(QByteArray, given);
        QFETCH(QByteArray, forHelpers);
        if (given.isEmpty())
            qunsetenv("GLIBC_TUNABLES");
        else
            qputenv("GLIBC_TUNABLES", given);
        limitHeapRetention();
        QCOMPARE(qgetenv("GLIBC_TUNABLES"), forHelpers);
    }
};

QTEST_APPLESS_MAIN(TestHeapRetention)
#include "tst_heapretention.moc"
