#include "logconfig.h"

#include <QFile>
#include <QXmlStreamReader>

namespace {

const QString kInfo = QStringLiteral("INFO");
const QString kNotSet = QStringLiteral("NOTSET");

} // namespace

QString readLogLevel(const QString &configPath)
{
    QFile file(configPath);
    if (!file.open(QIODevice::ReadOnly))
        return kNotSet;

    QXmlStreamReader xml(&file);
    QString value;
    bool found = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (found || !xml.isStartElement() || xml.name() != QLatin1String("log_level"))
            continue;
        found = true;
        // The value is the element's first child node; anything but text there means no value.
        xml.readNext();
        if (xml.isCharacters())
            value = xml.text().toString();
    }
    // A document that is not well-formed counts as no configuration at all, as a whole-document
    // parser would refuse it.
    if (xml.hasError() || !found)
        return kNotSet;
    return value == kInfo ? kInfo : kNotSet;
}
