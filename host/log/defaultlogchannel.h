// The process's default log channel on standard error. It takes only the error reports of the
// start-up and the window's construction, and a login that cannot be remembered; its threshold is
// warning. Once it is set up, every entry the program log accepts is copied to standard error as
// well.
#pragma once

#include <QString>

namespace DefaultLogChannel {

// Sets the channel up, so that every later entry of the program log is copied to standard error.
// Only the first call does anything; the channel's first report does it too.
void startCopyingProgramLog();

void error(const QString &message);

} // namespace DefaultLogChannel
