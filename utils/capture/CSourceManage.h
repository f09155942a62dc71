#pragma once

#include "LumetraCamAVDeviceInfo.h"

#include <QObject>

#include <functional>
#include <vector>

// Enumerates the video capture devices of the camera engine's list (V4L2
// nodes /dev/video* in node-number order, then the synthetic devices tests
// announce, then the file camera OCUVI_FILE_CAMERA names, with the reason
// when it is unavailable) into out, emptied first. Nodes that cannot be
// opened or do not capture video are left out. Returns 0.
int listVideoDevices(std::vector<LumetraCamAVDeviceInfo> &out);

// Hands the one process-wide plug callback to the hidden device window,
// made by the first call on the calling thread; a later call replaces the
// callback. The callback gets true for each camera plugged in or removed.
// Without the widget application there is no window and no callback.
void setDevicePluginCallBack(std::function<void(bool)> callBack);

// The local cameras the studio may offer: every listed device except the
// program's own virtual camera, listed when the manager is built and again
// whenever a camera is plugged in or removed.
class CSourceManage : public QObject
{
    Q_OBJECT

public:
    CSourceManage();

    void getInfo(std::vector<LumetraCamAVDeviceInfo> &out) const;

signals:
    // The list was rebuilt.
    void updateLocalCam();

public slots:
    void slotUpdataLocalCam();

private:
    void initLocalCam();
    // Uses nothing of an instance: every manager hears of the event.
    static void plugInCallBack(bool plugged);

    std::vector<LumetraCamAVDeviceInfo> m_localCameras;
};
