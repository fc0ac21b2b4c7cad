#include "rememberedlogin.h"

#include "log/defaultlogchannel.h"
#include "log/programlog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// The login's keys in the page's local storage (panel/store/localStorageKeys.js): the address, the
// user name and whether the login is kept between starts (the session itself never comes here).
const QStringList kLoginKeys
    = {QStringLiteral("dam_url"), QStringLiteral("username"), QStringLiteral("keep_login")};

} // namespace

RememberedLogin::RememberedLogin(const QString &filePath, QObject *parent)
    : QObject(parent)
    , mFilePath(filePath)
{}

QString RememberedLogin::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
           + QStringLiteral("/remembered-login.json");
}

QStringList RememberedLogin::keys() const
{
    return kLoginKeys;
}

QVariantMap RememberedLogin::remembered() const
{
    const QJsonObject stored = readFile();
    QVariantMap values;
    for (const QString &key : kLoginKeys) {
        if (stored.value(key).isString())
            values.insert(key, stored.value(key).toString());
    }
    return values;
}

bool RememberedLogin::remember(const QString &key, const QString &value)
{
    if (!kLoginKeys.contains(key)) {
        LOG_INFO("Refused to remember the key " + key);
        return false;
    }
    // Read afresh: another panel may have written the other key meanwhile.
    QJsonObject values = readFile();
    if (values.value(key) == value)
        return true;
    values.insert(key, value);
    QString error;
    if (writeFile(values, &error))
        return true;
    DefaultLogChannel::error(QStringLiteral("Could not remember the login in %1: %2")
                                 .arg(QDir::toNativeSeparators(mFilePath), error));
    return false;
}

QJsonObject RememberedLogin::readFile() const
{
    QFile file(mFilePath);
    if (!file.open(QIODevice::ReadOnly))
        return {}; // nothing remembered yet
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (!document.isObject()) {
        LOG_INFO("Remembered login unreadable, starting afresh: " + error.errorString());
        return {};
    }
    return document.object();
}

bool RememberedLogin::writeFile(const QJsonObject &values, QString *error) const
{
    if (!QDir().mkpath(QFileInfo(mFilePath).absolutePath())) {
        *error = QStringLiteral("cannot create its folder");
        return false;
    }
    // Written beside the old file and then put in its place, so no reader sees half of it.
    QSaveFile file(mFilePath);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(QJsonDocument(values).toJson(QJsonDocument::Compact)) < 0 || !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}
