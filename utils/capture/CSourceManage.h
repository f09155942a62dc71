#pragma once

#include "LumetraCamAVDeviceInfo.h"

#include <QObject>

#include <vector>

// Enumerates the video capture devices of the system (V4L2 nodes /dev/video*)
// in node-number order into out, emptied first. Nodes that cannot be opened or
// do not capture video are left out. Returns 0.
int listVideoDevices(std::vector<LumetraCamAVDeviceInfo> &out);

// The local cameras the studio may offer: every listed device except the
// program's own virtual camera, listed when the manager is built.
class CSourceManage : public QObject
{
    Q_OBJECT

public:
    CSourceManage();

    void getInfo(std::vector<LumetraCamAVDeviceInfo> &out) const;

private:
    void initLocalCam();

    std::vector<LumetraCamAVDeviceInfo> m_localCameras;
};
