// The time source of the program log, replaceable so that rotation can be tested without waiting.
#pragma once

#include <ctime>

class Clock
{
public:
    virtual ~Clock() = default;
    virtual std::time_t now() const = 0;
};

class SystemClock : public Clock
{
public:
    std::time_t now() const override { return std::time(nullptr); }
};
