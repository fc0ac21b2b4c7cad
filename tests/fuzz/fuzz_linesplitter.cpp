// Fuzzes the line cutter. Whatever the bytes and however they arrive (all at once, in chunks of
// sizes the input chooses with lines taken in between, one byte at a time), the lines are the same,
// and they are the lines a plain reading of the rules gives: LF ends a line; for a Windows text
// stream CR LF, a lone CR or LF end a line as one "\n"; after the end of input the rest is a line.
#include "linesplitter.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using Lines = std::vector<QByteArray>;

void drain(LineSplitter &splitter, Lines &lines)
{
    while (std::optional<QByteArray> line = splitter.takeLine())
        lines.push_back(*line);
}

Lines cutAtOnce(LineEnds ends, const QByteArray &bytes)
{
    LineSplitter splitter(ends);
    Lines lines;
    splitter.append(bytes);
    drain(splitter, lines);
    splitter.markEnded();
    drain(splitter, lines);
    return lines;
}

// Chunk sizes cycle through `sizes`; a size of 0 is an empty read.
Lines cutInChunks(LineEnds ends, const QByteArray &bytes, const std::vector<int> &sizes)
{
    LineSplitter splitter(ends);
    Lines lines;
    int position = 0;
    for (size_t turn = 0; position < bytes.size(); ++turn) {
        const int size = sizes[turn % sizes.size()];
        splitter.append(bytes.mid(position, size));
        position += size;
        drain(splitter, lines);
    }
    splitter.markEnded();
    drain(splitter, lines);
    return lines;
}

Lines expectedLines(LineEnds ends, QByteArray bytes)
{
    if (ends == LineEnds::Universal) {
        bytes.replace("\r\n", "\n");
        bytes.replace('\r', '\n');
    }
    Lines lines;
    int start = 0;
    for (int i = 0; i < bytes.size(); ++i) {
        if (bytes.at(i) == '\n') {
            lines.push_back(bytes.mid(start, i + 1 - start));
            start = i + 1;
        }
    }
    if (start < bytes.size())
        lines.push_back(bytes.mid(start));
    return lines;
}

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

// Input: one byte for the line ends, one byte giving how many chunk sizes follow (up to 15), those
// sizes (0 to 16 each), then the bytes of standard input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const LineEnds ends = data[0] & 1 ? LineEnds::Universal : LineEnds::LineFeed;
    const size_t sizeCount = data[1] % 16;
    if (size < 2 + sizeCount)
        return 0;
    std::vector<int> sizes;
    bool progresses = false;
    for (size_t i = 0; i < sizeCount; ++i) {
        sizes.push_back(data[2 + i] % 17);
        progresses = progresses || sizes.back() > 0;
    }
    if (!progresses)
        sizes.push_back(1);
    const QByteArray bytes(reinterpret_cast<const char *>(data + 2 + sizeCount),
                           static_cast<int>(size - 2 - sizeCount));

    const Lines expected = expectedLines(ends, bytes);
    check(cutAtOnce(ends, bytes) == expected);
    check(cutInChunks(ends, bytes, sizes) == expected);
    check(cutInChunks(ends, bytes, {1}) == expected);
    return 0;
}
