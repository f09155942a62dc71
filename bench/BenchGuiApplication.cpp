/*
 * Makes the application object for graphical benchmarks, choosing the platform before Qt reads it,
 * and later drains the main thread's events and deferred deletions.
 */
#include "BenchGuiApplication.h"

#include <QDeadlineTimer>
#include <QApplication>
#include <QThread>

namespace {

void offscreenWithoutDisplay()
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace

QCoreApplication *benchGuiApplication(int &argc, char **argv)
{
    offscreenWithoutDisplay();
    return new QGuiApplication(argc, argv);
}

QCoreApplication *benchWidgetApplication(int &argc, char **argv)
{
    offscreenWithoutDisplay();
    return new QApplication(argc, argv);
}

void settleReleasedThreads()
{
    QDeadlineTimer deadline(500);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents();
        // Without a running event loop, processEvents() leaves deleteLater() requests pending, so
        // they are sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(5);
    }
}
