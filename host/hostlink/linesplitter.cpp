#include "linesplitter.h"

std::optional<QByteArray> LineSplitter::takeLine()
{
    for (int i = 0; i < mBuffer.size(); ++i) {
        const char c = mBuffer.at(i);
        if (c == '\n') {
            QByteArray line = mBuffer.left(i + 1);
            mBuffer.remove(0, i + 1);
            return line;
        }
        if (c != '\r' || mLineEnds != LineEnds::Universal)
            continue;
        // A CR at the end of what has arrived may be the first half of CR LF: wait for more.
        if (i + 1 == mBuffer.size() && !mEnded)
            return std::nullopt;
        const int terminatorSize = i + 1 < mBuffer.size() && mBuffer.at(i + 1) == '\n' ? 2 : 1;
        QByteArray line = mBuffer.left(i) + '\n';
        mBuffer.remove(0, i + terminatorSize);
        return line;
    }
    if (mEnded && !mBuffer.isEmpty()) {
        QByteArray rest = mBuffer;
        mBuffer.clear();
        return rest;
    }
    return std::nullopt;
}
