#include "BenchGuiApplication.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>

QCoreApplication *benchGuiApplication(int &argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QGuiApplication(argc, argv);
}

void settleReleasedThreads()
{
    QDeadlineTimer deadline(500);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(5);
    }
}
