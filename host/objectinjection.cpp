/*
 * Builds two page scripts and keeps them for the life of the process. One defines QWebChannel; the
 * other opens the channel once per document and resolves a single promise with its objects, which
 * each injectedObject call awaits before looking up its name.
 */
#include "objectinjection.h"

#include <QFile>

namespace {

// Waits one timer turn before connecting, so the web channel script is defined whichever of the
// two injected scripts runs first.
const char *const kObjectInjectionSource = R"JS(
"use strict";
(function () {
  const injectedObjectsPromise = new Promise(function (resolve) {
    setTimeout(function () {
      new QWebChannel(qt.webChannelTransport, function (channel) {
        resolve(channel.objects);
      });
    }, 0);
  });
  window.QZVObjectInjection = {
    injectedObject: async function (name) {
      const objects = await injectedObjectsPromise;
      console.log(objects[name]);
      return objects[name];
    },
  };
})();
)JS";

QWebEngineScript documentCreationScript(const QString &name, const QString &source)
{
    QWebEngineScript script;
    script.setName(name);
    script.setSourceCode(source);
    // Runs ahead of the page's own scripts, so they find QZVObjectInjection already defined.
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    // The main world is the one page script runs in; from an isolated world it could not see
    // window.QZVObjectInjection.
    script.setWorldId(QWebEngineScript::MainWorld);
    return script;
}

} // namespace

QString get_webchannel_source()
{
    QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QList<QWebEngineScript> objectInjectionScripts()
{
    static const QList<QWebEngineScript> scripts{
        documentCreationScript(QStringLiteral("qwebchannel.js"), get_webchannel_source()),
        documentCreationScript(QStringLiteral("qzobjectinjection.js"),
                               QString::fromUtf8(kObjectInjectionSource)),
    };
    return scripts;
}
