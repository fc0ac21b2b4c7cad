// Entry point of the Tesmar DAM panel process that the host application starts as a child.
#include "heapretention.h"
#include "hostlink/inputhangupwatch.h"
#include "keptsession/keeploginsetting.h"
#include "keptsession/keptsession.h"
#include "keptsession/keychainsecretstore.h"
#include "log/dailyrotatingfilesink.h"
#include "log/defaultlogchannel.h"
#include "log/logconfig.h"
#include "log/logtexts.h"
#include "log/programlog.h"
#include "platform/platform.h"
#include "pswebview.h"
#include "pswebviewbridge.h"
#include "resourcecollections.h"
#include "screenreaders.h"
#include "startuppaths.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QThread>

#include <exception>
#include <memory>
#include <vector>

namespace {

const SystemClock systemClock;

void openProgramLog(const StartupPaths &paths)
{
    QDir().mkpath(QFileInfo(paths.logFile).absolutePath());
    auto file = std::make_shared<DailyRotatingFileSink>(paths.logFile, systemClock);
    // Without a writable log file the panel still runs; it just leaves no trace.
    if (file->isOpen())
        ProgramLog::instance().addSink(file);
}

// The sync agent and the asset server need not send CORS headers, and the web engine holds a qrc:
// page (or one of a scheme of our own) to CORS even with LocalContentCanAccessRemoteUrls; only a
// file: page escapes it, and that can read every local file. The switch takes away every
// same-origin check, so the page is walled in by other means: the view's page keeps other pages out
// of the view, its frames and new windows, its request blocker refuses local files, and the
// bootstrap page's content policy runs scripts only from our resources.
std::vector<char *> withWebEngineSwitches(int argc, char *argv[])
{
    static char disableWebSecurity[] = "--disable-web-security";
    std::vector<char *> arguments(argv, argv + argc);
    arguments.push_back(disableWebSecurity);
    arguments.push_back(nullptr);
    return arguments;
}

// Set before the application object exists. On a scaled screen (Xft.dpi on X11, the display scale
// on Windows and macOS) the window and its page grow by the screen's factor, unrounded so that
// 125 % and 150 % stay 1.25 and 1.5; sizes in code and in the manifest stay device-independent
// pixels. QT_SCALE_FACTOR in the environment (where the Blender add-on puts Blender's own interface
// scale) multiplies that factor.
void enableHighDpiScaling()
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    // The window icon and the rendering notice drawn at the screen's resolution, not stretched.
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
}

QString threadDescription(const QThread *thread)
{
    return QStringLiteral("QThread(0x%1)").arg(reinterpret_cast<quintptr>(thread), 0, 16);
}

} // namespace

int main(int argc, char *argv[])
{
    limitHeapRetention();
    registerResourceCollections();
    const StartupPaths paths = StartupPaths::fromWorkingDirectory();
    openProgramLog(paths);

    const QString level = readLogLevel(paths.configFile);
    ProgramLog::instance().setThreshold(level == QLatin1String("INFO") ? LogLevel::Info
                                                                       : LogLevel::Warning);
    LOG_INFO(LogText::kSessionLaunched);
    LOG_INFO(LogText::kLogLevel + level);
    LOG_INFO(LogText::kInBridgeClass);
    LOG_INFO(LogText::kInWindowClass);
    // Before the slow start of the web engine: a host that dies meanwhile closes our input.
    watchInputHangup(createPlatform());

    try {
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        enableHighDpiScaling();
        openToScreenReaders();
        std::vector<char *> arguments = withWebEngineSwitches(argc, argv);
        int argumentCount = static_cast<int>(arguments.size()) - 1;
        QApplication app(argumentCount, arguments.data());
        LOG_INFO(LogText::kMainAppThread + threadDescription(app.thread()));
        // Every panel of the user shares the one entry.
        KeptSession keptSession(
            std::make_unique<KeychainSecretStore>(QStringLiteral("Tesmar DAM panel"),
                                                  QStringLiteral("kept session")),
            keepLoginAllowed(paths.configFile));
        PSWebView view;
        view.bridge()->setKeptSession(&keptSession);
        view.setMinimumSize(600, 400);
        app.setWindowIcon(QIcon(paths.windowIcon));
        app.exec();
    } catch (const std::exception &error) {
        DefaultLogChannel::error(LogText::kExceptionInMain + QString::fromUtf8(error.what()));
    }
    return 0;
}
