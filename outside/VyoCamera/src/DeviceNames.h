#pragma once

#include <QByteArray>
#include <QString>

// The kinds of device names VyoLiveWebcam opens, and how to show them safely.
namespace DeviceNames {

bool isSynthetic(const QByteArray &name);
// "rtsp:" or "rtsps:", any case.
bool isStream(const QByteArray &name);
// The name with the user, password, query and fragment of an address
// removed, for logs.
QString forLog(const QByteArray &name);
// The V4L2 node to open: the name itself, or a device-list id whose "_" are
// ":" in the real node when such a node exists.
QString v4l2Node(const QByteArray &name);
// The device-list id of a node: every ":" replaced by "_".
QString deviceId(const QString &node);

} // namespace DeviceNames
