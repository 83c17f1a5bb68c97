// A user who closes the program, loaded into the real executable (LD_PRELOAD) by the test that
// starts it: once the Qt application exists, it cancels every dialog that shows by its close box
// (at start, the entry dialog of the data selection) and, after the first one, closes the main
// window by its close box, and says so on the standard error. It knows nothing of the program but
// its Qt widgets; it acts on what is on the screen, never on a time.
#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMainWindow>

#include <cstdio>

namespace {

bool g_dialogClosed = false;

// One look at the screen; true once the main window has been closed.
bool Step() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows)
        if (w->isVisible() && qobject_cast<QDialog*>(w)) {
            w->close();
            g_dialogClosed = true;
            return false;
        }
    if (!g_dialogClosed) return false;
    for (QWidget* w : windows)
        if (w->isVisible() && qobject_cast<QMainWindow*>(w)) {
            w->close();
            // Tells the test when the program was closed.
            std::fputs("torvel_test_close_driver: closed the main window\n", stderr);
            return true;
        }
    return false;
}

void Start() {
    // Runs while the application is being made: the user starts looking once its events flow.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            auto* look = new QTimer(QCoreApplication::instance());
            look->setInterval(50);
            QObject::connect(look, &QTimer::timeout, look, [look] {
                if (Step()) look->stop();
            });
            look->start();
        },
        Qt::QueuedConnection);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Start)
