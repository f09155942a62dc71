#pragma once

#include "platform/V4l2Device.h"

#include <QSize>
#include <QString>
#include <QVector>

// Starts the camera bridge, the program beside the studio that copies the
// frame queue to the v4l2loopback device labelled for the studio, so that
// meeting programs open the studio's picture like a webcam. The bridge
// outlives the studio, keeping the device open between runs; a second one for
// the same device ends by itself. Without a labelled device the studio says
// once how to make one, in its log and in a passing notice over the scene.
//
// Only a studio that enabled it starts anything: the writers' tests never do.
class VirtualCamBridgeStarter
{
public:
    // The bridge program; an empty path turns the start off. Main thread,
    // before the first frame.
    static void enable(const QString &program);
    // The writers made the process's queue, for frames of size: the first
    // call looks for the device and starts the bridge on a pool thread.
    // Any thread.
    static void queueMade(const QSize &size);

    // One look: the bridge for the labelled node among loopbackNodes, told
    // the frame size; its messages go to logFile. False, logged, when there
    // is no such node or the program cannot be started. Any thread.
    static bool start(const QString &program, const QVector<V4l2Device::CaptureNode> &loopbackNodes,
                      const QSize &size, const QString &logFile);
    // The log line for a machine without the studio's device.
    static QString missingDeviceHint();
    // The command that makes the studio's device.
    static QString deviceCommand();
};
