// The camera bridge: copies the studio's virtual-camera frames to a
// v4l2loopback device (or a file or named pipe) and tells the studio which
// program uses the camera. The studio starts it when its virtual-camera
// writer starts; it outlives the studio so the camera stays open between runs.
#include "BridgeOptions.h"
#include "VirtualCamBridge.h"
#include "platform/NamedLock.h"
#include "platform/TerminationWatcher.h"

#include <QDebug>
#include <QGuiApplication>

#include <csignal>
#include <cstdio>

int main(int argc, char **argv)
{
    // Only pictures are drawn, never a window: the bridge needs no display
    // and outlives the session's one.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    qSetMessagePattern(QStringLiteral("%{time yyyy-MM-dd hh:mm:ss.zzz} ocuvi-vcam[%{pid}] "
                                      "%{if-warning}warning: %{endif}%{if-critical}error: %{endif}%{message}"));

    BridgeOptions options;
    QString error;
    if (!BridgeOptions::parse(app.arguments().mid(1), &options, &error)) {
        std::fprintf(stderr, "ocuvi-vcam: %s\n%s", qPrintable(error), qPrintable(BridgeOptions::usage()));
        return BridgeOptions::BadUse;
    }
    if (options.help) {
        std::fputs(qPrintable(BridgeOptions::usage()), stdout);
        return BridgeOptions::Ended;
    }
    // A pipe whose reader went answers EPIPE instead of ending the bridge.
    std::signal(SIGPIPE, SIG_IGN);

    NamedLock single(VirtualCamBridge::lockName(options.path));
    if (!single.tryLock()) {
        qInfo().noquote() << "another bridge already feeds" << options.path;
        return BridgeOptions::Ended;
    }
    TerminationWatcher termination;
    termination.install();
    VirtualCamBridge bridge(options);
    QObject::connect(&bridge, &VirtualCamBridge::finished, &app, [](int code) { QCoreApplication::exit(code); },
                     Qt::QueuedConnection);
    if (!bridge.start(&error)) {
        qCritical().noquote() << error;
        return BridgeOptions::BadUse;
    }
    return QGuiApplication::exec();
}
