// Where host lines come from: standard input in the program, a script of lines in tests.
#pragma once

#include <QString>

#include <chrono>
#include <optional>

class HostLineSource
{
public:
    virtual ~HostLineSource() = default;

    // Blocks until a whole line has arrived; none once the input has ended.
    virtual std::optional<QString> readLine() = 0;

    // Whether readLine would return within the timeout without waiting for the host.
    virtual bool lineReady(std::chrono::milliseconds timeout) = 0;
};
