/*
 * Launches a separate bridge program that serves a loopback camera device. enable stores the
 * program path, and the first queueMade after it hands one attempt to the thread pool. That
 * attempt lists the devices, prepares the log file and calls start, which picks the device by
 * label and launches the program detached. The path and the asked mark are shared between threads
 * under one mutex.
 */
#include "VirtualCamBridgeStarter.h"

#include "studiodesk/BridgeConnector.h"
#include "platform/UserFolders.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QThreadPool>

#include <algorithm>

namespace {

struct StarterState
{
    QMutex mutex;
    QString program;
    bool asked = false;
};

StarterState &starterState()
{
    static StarterState shared;
    return shared;
}

constexpr qint64 kLogBytesKept = 1 << 20;

// The bridge appends to one file across runs; past a megabyte the file
// becomes the ".old" one.
QString logFilePath()
{
    const QString folder = UserFolders::logDir();
    // An empty path tells start to discard the bridge's output instead of logging it.
    if (!UserFolders::ensure(folder))
        return QString();
    const QString path = QDir(folder).filePath(QStringLiteral("ocuvi-vcam.log"));
    if (QFileInfo(path).size() > kLogBytesKept) {
        const QString old = path + QStringLiteral(".old");
        // QFile::rename does not overwrite, so the previous old file has to go first.
        QFile::remove(old);
        QFile::rename(path, old);
    }
    return path;
}

} // namespace

void VirtualCamBridgeStarter::enable(const QString &program)
{
    StarterState &shared = starterState();
    QMutexLocker lock(&shared.mutex);
    shared.program = program;
}

void VirtualCamBridgeStarter::queueMade(const QSize &size)
{
    StarterState &shared = starterState();
    QMutexLocker lock(&shared.mutex);
    // A call before enable leaves asked unset, so a later call can still start the bridge.
    if (shared.program.isEmpty() || shared.asked)
        return;
    // Set under the lock before the job is queued, so writers arriving together cause one attempt.
    // It is not reset on failure, so there is no retry.
    shared.asked = true;
    const QString program = shared.program;
    // The job works on copies of path and size, so it needs no lock, and the device search does
    // not hold up the caller.
    QThreadPool::globalInstance()->start(
        [program, size] { start(program, V4l2Device::loopbackNodes(), size, logFilePath()); });
}

bool VirtualCamBridgeStarter::start(const QString &program, const QVector<V4l2Device::CaptureNode> &loopbackNodes,
                                    const QSize &size, const QString &logFile)
{
    const QString label = V4l2Device::studioCameraLabel();
    // The card name must equal the label exactly; the first match wins.
    const auto node =
        std::find_if(loopbackNodes.cbegin(), loopbackNodes.cend(),
                     [&label](const V4l2Device::CaptureNode &candidate) { return candidate.card == label; });
    if (node == loopbackNodes.cend()) {
        qInfo().noquote() << missingDeviceHint();
        emit BridgeConnector::getInstance()->signal_showTipMsg(
            QCoreApplication::translate("VirtualCamBridgeStarter",
                                        "Other programs cannot open the virtual camera: there is no device for it. "
                                        "Make one with: %1")
                .arg(deviceCommand()));
        return false;
    }
    if (!QFileInfo(program).isExecutable()) {
        qWarning().noquote() << "[VirtualCamBridge] the camera bridge" << program << "is missing; the virtual camera"
                             << node->node << "stays without a picture";
        return false;
    }
    QProcess bridge;
    bridge.setProgram(program);
    // A 1280 x 720 frame is passed as --size 1280x720.
    bridge.setArguments({QStringLiteral("--device"), node->node, QStringLiteral("--size"),
                         QStringLiteral("%1x%2").arg(size.width()).arg(size.height())});
    bridge.setStandardInputFile(QProcess::nullDevice());
    // Both streams append, so output and errors can share one file without overwriting each other
    // or earlier runs.
    bridge.setStandardOutputFile(logFile.isEmpty() ? QProcess::nullDevice() : logFile, QIODevice::Append);
    bridge.setStandardErrorFile(logFile.isEmpty() ? QProcess::nullDevice() : logFile, QIODevice::Append);
    qint64 pid = 0;
    // Success means the process was launched, not that it opened the device. A detached process
    // keeps running after this QProcess is destroyed.
    if (!bridge.startDetached(&pid)) {
        qWarning().noquote() << "[VirtualCamBridge] could not start" << program << ":" << bridge.errorString();
        return false;
    }
    qInfo().noquote() << "[VirtualCamBridge] camera bridge started for" << node->node
                      << QStringLiteral("(pid %1), messages in").arg(pid)
                      << (logFile.isEmpty() ? QStringLiteral("no file") : logFile);
    return true;
}

QString VirtualCamBridgeStarter::missingDeviceHint()
{
    // Both values go into one arg call, so a percent sign in the label is not taken for the second
    // placeholder.
    return QStringLiteral("[VirtualCamBridge] no v4l2loopback device labelled \"%1\": other programs cannot open "
                          "the virtual camera. Make one with: %2")
        .arg(V4l2Device::studioCameraLabel(), deviceCommand());
}

QString VirtualCamBridgeStarter::deviceCommand()
{
    // Uses the same label that start compares with, so a device made by this command is found.
    return QStringLiteral("sudo modprobe v4l2loopback exclusive_caps=1 card_label=\"%1\"")
        .arg(V4l2Device::studioCameraLabel());
}
