// What the login remembers between runs, the last DAM address and user name typed and the choice
// to stay logged in, kept for page script in one small file in the user's data folder. Every panel
// the user runs reads and writes the same file: a write changes only its own key and replaces the
// whole file at once, so panels running side by side never lock each other out, a reader never sees
// half a file, and the last value typed is what the next panel to start reads. Only the login's
// keys are kept; anything else (a password or an account key above all) is refused.
#pragma once

#include <QJsonObject>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

class RememberedLogin : public QObject
{
    Q_OBJECT
    // The local storage keys of the login that live in the file.
    Q_PROPERTY(QStringList keys READ keys CONSTANT)

public:
    explicit RememberedLogin(const QString &filePath, QObject *parent = nullptr);

    // remembered-login.json in the user's data folder of this program.
    static QString defaultFilePath();

    QStringList keys() const;

public slots:
    // The remembered values by key; a key never remembered is absent.
    QVariantMap remembered() const;
    // Whether the value is kept in the file for the next start.
    bool remember(const QString &key, const QString &value);

private:
    QJsonObject readFile() const;
    bool writeFile(const QJsonObject &values, QString *error) const;

    QString mFilePath;
};
