// The process's default log channel on standard error. It takes only the few error reports of the
// start-up and the window's construction, a login that cannot be remembered, and the script
// builder's debug note. Its threshold is warning. Its first use sets up its standard-error writer,
// and from then on every entry the program log accepts is copied to standard error as well.
#pragma once

#include <QString>

namespace DefaultLogChannel {

void error(const QString &message);
void debug(const QString &message);

} // namespace DefaultLogChannel
