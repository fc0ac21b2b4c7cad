// One host line: a command letter and its payload, as the host application sends them on our
// standard input ("i1234,C:/scenes/hero.blend", "f...", "s...", "r...", "l").
#pragma once

#include <QChar>
#include <QString>

#include <optional>

struct HostLine
{
    QChar letter;    // null for an empty line, which only the end of input gives
    QString payload; // the line without its letter and without its last character (its terminator)
};

HostLine parseHostLine(const QString &line);

// The payload of an `i` line: the host's process id before the first comma, the path after it.
struct HostIdentity
{
    qint64 pid;
    QString path;
};

// None when there is no comma or the id is not a decimal number of a possible process (0, which
// means "unknown", included).
std::optional<HostIdentity> parseHostIdentity(const QString &payload);
