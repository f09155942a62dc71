#pragma once

#include "studiodesk/ChannelData.h"

#include <QList>
#include <QMap>
#include <QString>

class CustomShadowCombox;

// The local cameras the camera settings window offers for the main camera,
// in the camera box: one entry per camera (its name, its device id as item
// data), then "None" with an empty id, so the entry at the camera count
// means no camera.
class CameraSetDeviceList
{
public:
    // Nothing without a box.
    void reload(CustomShadowCombox *box, const QString &noneText);
    // The last entry whose device id is deviceId, letters in any case;
    // without one the first entry when fallbackFirst, else "None".
    void select(CustomShadowCombox *box, const QString &deviceId, bool fallbackFirst) const;
    int count() const { return m_cameraList.size(); }
    // Whether a listed camera has that device id, letters in any case.
    bool holds(const QString &deviceId) const { return lastIndexOf(deviceId) >= 0; }
    // The chosen device goes into the scene's main camera at once: a channel
    // without a source is announced to the studio (an empty device hides
    // the main camera); otherwise a changed device is stored in channel, and
    // channel in the scenario.
    static void commitMainCamera(const QString &sceneId, ChannelData &channel, const QString &cameraId);
    // The cameras as the device list gives them: name to device id.
    QList<QMap<QString, QString>> &cameras() { return m_cameraList; }

private:
    int lastIndexOf(const QString &deviceId) const;

    QList<QMap<QString, QString>> m_cameraList;
};
