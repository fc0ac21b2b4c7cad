/*
 * Cuts a host line into letter and payload, and an `i` payload at its first comma only, so that
 * the path may itself contain commas.
 */
#include "hostline.h"

#include <QRegularExpression>

HostLine parseHostLine(const QString &line)
{
    if (line.isEmpty())
        return {};
    return {line.at(0), line.mid(1, line.size() - 2)};
}

std::optional<HostIdentity> parseHostIdentity(const QString &payload)
{
    const int comma = payload.indexOf(QLatin1Char(','));
    if (comma < 0)
        return std::nullopt;
    // Eighteen digits always fit a qint64, so toLongLong below cannot overflow.
    static const QRegularExpression decimal(QStringLiteral("^[0-9]{1,18}$"));
    const QString id = payload.left(comma);
    if (!decimal.match(id).hasMatch())
        return std::nullopt;
    return HostIdentity{id.toLongLong(), payload.mid(comma + 1)};
}
