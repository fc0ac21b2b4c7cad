// The yardstick for the start-up benchmark: a bare Qt WebEngine program of ours that shows an empty
// page from its resources, started with the same engine switch and settings as the panel, and
// nothing else (no bridge, no injected scripts, no host link, no UI kit, no panel).
#include <QApplication>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <vector>

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    static char disableWebSecurity[] = "--disable-web-security";
    std::vector<char *> arguments(argv, argv + argc);
    arguments.push_back(disableWebSecurity);
    arguments.push_back(nullptr);
    int argumentCount = static_cast<int>(arguments.size()) - 1;
    QApplication app(argumentCount, arguments.data());

    QWebEngineView view;
    view.page()->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls,
                                          true);
    view.setContextMenuPolicy(Qt::NoContextMenu);
    view.resize(600, 400);
    view.setUrl(QUrl(QStringLiteral("qrc:/bareview/empty.html")));
    view.show();
    return app.exec();
}
