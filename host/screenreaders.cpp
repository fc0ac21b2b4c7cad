#include "screenreaders.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {

// The panel's window is a plain widget, which screen readers would be told is a filler; they
// announce a window, with its title, when it is a frame.
QAccessibleInterface *panelWindowInterface(const QString &className, QObject *object)
{
    if (className != QLatin1String("PSWebView") || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
}

} // namespace

void openToScreenReaders()
{
    // On Linux the engine hands the page's accessibility tree to the desktop's accessibility bus
    // only when this variable is set; even then it builds the tree only while a screen reader
    // runs. A value the user gave stays.
#if defined(Q_OS_LINUX)
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY"))
        qputenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1");
#endif
    QAccessible::installFactory(panelWindowInterface);
}
