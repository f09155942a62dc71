#pragma once

#include "VyoAVDeviceInfo.h"

#include <QByteArray>
#include <QMutex>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <thread>

class CameraSource;

// The camera a video file or a generated pattern makes, for machines without
// a camera device: OCUVI_FILE_CAMERA names a file (played in a loop) or the
// keyword "pattern". Off unless named. The file is only ever opened for
// reading, and never on the interface thread: the list shows what one check
// on a thread of its own found.
class FileCamera
{
public:
    // Its device name in the device list and in VyoLiveWebcamParams: the path
    // stays in the variable, so a scenario never names a file to open.
    static const QByteArray kDeviceName;

    // `refused` runs on the check's thread when a check found the file
    // cannot be a camera: the list changed.
    explicit FileCamera(std::function<void()> refused);
    ~FileCamera();
    FileCamera(const FileCamera &) = delete;
    FileCamera &operator=(const FileCamera &) = delete;

    static bool isNamed();
    // Whether name is one the list gives this camera, for some file or the
    // pattern (not one the presenter chose).
    static bool isOwnName(const QString &name);
    // The device-list entry; a file that cannot be a camera is listed with
    // the reason in `unavailable`. A file named anew is listed as available
    // while its check runs; the check runs once per named value.
    VyoAVDeviceInfo listed();
    // The source the device thread opens; what the variable names now.
    static std::unique_ptr<CameraSource> makeSource(QSize size, int fps);

private:
    // On the check's thread.
    void check(const QString &value, const QString &path);

    const std::function<void()> m_refused;
    QMutex m_mutex;
    // The value last checked or being checked, and what its check found.
    QString m_value;
    QString m_unavailable;
    std::thread m_checker;
};
