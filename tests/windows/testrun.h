// A small test runner for the Windows platform tests, which build without Qt: each test records its
// failed expectations and goes on; a failed precondition ends that test alone.
#pragma once

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

class TestRun
{
public:
    void expect(bool ok, const std::string &what, const char *file, int line)
    {
        if (!ok)
            mFailures.push_back(std::string(file) + ":" + std::to_string(line) + ": " + what);
    }
    const std::vector<std::string> &failures() const { return mFailures; }

private:
    std::vector<std::string> mFailures;
};

// Thrown when a test cannot set up the situation it checks; the test fails without checking more.
class SetupFailure : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Thrown when a test cannot run on the system at hand; it is reported and not counted as failed.
class Skipped : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

#define EXPECT(run, condition, what) (run).expect((condition), (what), __FILE__, __LINE__)

#define REQUIRE(condition, what)                                                                   \
    do {                                                                                           \
        if (!(condition))                                                                          \
            throw SetupFailure(std::string(__FILE__) + ":" + std::to_string(__LINE__) + ": "       \
                               + (what));                                                          \
    } while (false)

struct TestCase
{
    const char *name;
    void (*run)(TestRun &);
};

// Runs the tests whose name contains the filter (all when it is empty); prints one line per test
// and every failure, and returns the number of failed tests.
inline int runTests(const std::vector<TestCase> &tests, const std::string &filter)
{
    int failed = 0;
    for (const TestCase &test : tests) {
        if (std::string(test.name).find(filter) == std::string::npos)
            continue;
        TestRun run;
        std::string aborted;
        const auto started = std::chrono::steady_clock::now();
        try {
            test.run(run);
        } catch (const Skipped &reason) {
            std::printf("SKIP %s: %s\n", test.name, reason.what());
            continue;
        } catch (const std::exception &error) {
            aborted = error.what();
        }
        const bool passed = run.failures().empty() && aborted.empty();
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - started);
        std::printf("%s %s (%lld ms)\n", passed ? "PASS" : "FAIL", test.name,
                    static_cast<long long>(took.count()));
        for (const std::string &failure : run.failures())
            std::printf("    %s\n", failure.c_str());
        if (!aborted.empty())
            std::printf("    setup failed: %s\n", aborted.c_str());
        std::fflush(stdout);
        failed += passed ? 0 : 1;
    }
    return failed;
}
