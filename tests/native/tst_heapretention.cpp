// Large buffers freed by the program go back to the system instead of staying in the heap, many
// threads share two of the allocator's arenas, and the web engine's helper processes are started
// with the same allocator settings.
#include "heapretention.h"

#include <QtTest>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <thread>
#include <vector>

// Where a buffer's address goes, so that the compiler cannot leave out an allocation nobody reads.
void *volatile lastBuffer = nullptr;

// The heaps in the allocator's report: one per arena.
int arenaCount()
{
    char *report = nullptr;
    size_t size = 0;
    FILE *stream = open_memstream(&report, &size);
    malloc_info(0, stream);
    std::fclose(stream);
    int heaps = 0;
    for (const char *at = report; (at = std::strstr(at, "<heap nr=")) != nullptr; ++at)
        ++heaps;
    std::free(report);
    return heaps;
}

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

    // Each thread that allocates would get an arena of its own (up to eight per processor); the
    // allocator's own report names one heap per arena.
    void threadsShareTwoArenas()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("AddressSanitizer brings its own allocator");
#endif
        qunsetenv("GLIBC_TUNABLES");
        limitHeapRetention();
        constexpr int kThreads = 8;
        std::atomic<int> allocated{0};
        std::atomic<bool> release{false};
        std::vector<std::thread> threads;
        for (int i = 0; i < kThreads; ++i) {
            threads.emplace_back([&] {
                // Allocated while every other thread holds its own, so none can hand one back.
                void *buffer = std::malloc(1024);
                lastBuffer = buffer;
                ++allocated;
                while (!release)
                    std::this_thread::yield();
                std::free(buffer);
            });
        }
        while (allocated < kThreads)
            std::this_thread::yield();
        QCOMPARE(arenaCount(), 2);
        release = true;
        for (std::thread &thread : threads)
            thread.join();
    }

    void helperProcessesGetTheSetting_data()
    {
        QTest::addColumn<QByteArray>("given");
        QTest::addColumn<QByteArray>("forHelpers");
        QTest::newRow("nothing given")
            << QByteArray()
            << QByteArray("glibc.malloc.mmap_threshold=131072:glibc.malloc.arena_max=2");
        QTest::newRow("the user's setting comes last, so it wins")
            << QByteArray("glibc.malloc.arena_max=8")
            << QByteArray("glibc.malloc.mmap_threshold=131072:glibc.malloc.arena_max=2:"
                          "glibc.malloc.arena_max=8");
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
