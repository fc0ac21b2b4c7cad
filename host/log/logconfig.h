// Reads the log level from logs/config.xml.
#pragma once

#include <QString>

// The text of the first `log_level` element anywhere in the document, taken exactly as written,
// when it is "INFO"; "NOTSET" for any other text, and also when the file is missing, unreadable or
// not well-formed XML, or holds no such element or an empty one (the program then starts without a
// file log rather than failing).
QString readLogLevel(const QString &configPath);
