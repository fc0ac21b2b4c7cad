/*
 * Looks for the first keep_login element at any depth; only "off", in any letter case and with
 * surrounding blanks, forbids keeping the login.
 */
#include "keeploginsetting.h"

#include <QFile>
#include <QXmlStreamReader>

bool keepLoginAllowed(const QString &configPath)
{
    QFile file(configPath);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    QXmlStreamReader xml(&file);
    // A parse error also makes atEnd() true, so malformed XML ends the loop and counts as allowed.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("keep_login")) {
            const QString value = xml.readElementText(QXmlStreamReader::SkipChildElements);
            return value.trimmed().compare(QLatin1String("off"), Qt::CaseInsensitive) != 0;
        }
    }
    return true;
}
