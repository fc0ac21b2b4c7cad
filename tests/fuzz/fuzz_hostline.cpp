// Fuzzes the host line parser on whatever standard input may carry, cut into lines as the program
// cuts them. Every line parses; its letter and payload put back together give the line (less its
// last character); an identity is found exactly when the payload starts with 1 to 18 digits and a
// comma, and then holds that number and everything after the comma.
#include "hostline.h"
#include "linesplitter.h"

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

bool allDigits(const QString &text)
{
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

void checkLine(const QString &line)
{
    const HostLine parsed = parseHostLine(line);
    if (line.isEmpty()) {
        check(parsed.letter.isNull() && parsed.payload.isEmpty());
        return;
    }
    check(parsed.letter == line.at(0));
    if (line.size() >= 2)
        check(parsed.letter + parsed.payload + line.back() == line);
    else
        check(parsed.payload.isEmpty());

    const std::optional<HostIdentity> identity = parseHostIdentity(parsed.payload);
    const int comma = parsed.payload.indexOf(QLatin1Char(','));
    const QString id = parsed.payload.left(comma);
    const bool wellFormed = comma >= 1 && comma <= 18 && allDigits(id);
    check(identity.has_value() == wellFormed);
    if (identity) {
        check(identity->pid >= 0 && identity->pid == id.toLongLong());
        check(identity->path == parsed.payload.mid(comma + 1));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<int>(size));
    for (const LineEnds ends : {LineEnds::LineFeed, LineEnds::Universal}) {
        LineSplitter splitter(ends);
        splitter.append(bytes);
        splitter.markEnded();
        while (std::optional<QByteArray> line = splitter.takeLine()) {
            checkLine(QString::fromLocal8Bit(*line));
            checkLine(QString::fromUtf8(*line));
        }
    }
    return 0;
}
