// Cuts the bytes of standard input into host lines. Each line keeps one terminator, since the
// payload is defined as the line less its last character.
#pragma once

#include <QByteArray>

#include <optional>

enum class LineEnds {
    // A line feed ends a line; a carriage return before it is part of the line.
    LineFeed,
    // As a Windows text stream reads: CR LF, a lone CR or LF each end a line, as one "\n".
    Universal,
};

class LineSplitter
{
public:
    explicit LineSplitter(LineEnds lineEnds)
        : mLineEnds(lineEnds)
    {}

    void append(const QByteArray &bytes) { mBuffer.append(bytes); }
    void markEnded() { mEnded = true; }
    bool hasEnded() const { return mEnded; }

    // The next complete line, or after the end of input what is left (a line without terminator).
    std::optional<QByteArray> takeLine();

private:
    LineEnds mLineEnds;
    QByteArray mBuffer;
    bool mEnded = false;
};
