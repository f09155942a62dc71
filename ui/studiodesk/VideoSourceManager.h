#pragma once

#include "capture/LumetraCamAVDeviceInfo.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class CSourceManage;
class MoreOperationWindow;

// The studio's one view of the local video devices, and the list of local
// cameras that opens beside an area's add-content window. The list is shared
// by all areas and remembers the area it was last shown for.
class VideoSourceManager : public QObject
{
    Q_OBJECT

public:
    static VideoSourceManager *getInstance();

    // The first local camera: its display name and device identifier. False,
    // with both texts untouched, when there is none.
    bool getDefaultCameraInfo(QString &name, QString &id);
    // One single-entry map per local camera: display name to device id.
    void getLocalCameraList(QList<QMap<QString, QString>> &out) const;
    // Whether a local camera has that device id (sources keep it as their
    // description); logs when it does not.
    bool isCameraExist(const QString &deviceName) const;
    // Lists the devices that lister gives in place of the system's (the
    // camera stand-in's synthetic devices) and announces the change as a plug
    // event does; an empty lister goes back to the system's devices.
    void useDeviceList(std::function<std::vector<LumetraCamAVDeviceInfo>()> lister);

    // Shows the list at gPos moved 4 px left and up, or with its bottom 40 px
    // below gPos where it would pass the bottom of the screen's free area.
    void showLocalCameraWindow(QString sceneId, QString channelId, QPoint gPos, bool);
    MoreOperationWindow *localCameraWindow() const;
    bool isLocalCameraWindowShownFor(QString sceneId, QString channelId) const;
    // Shown for that area and holding the point (a press there is the list's).
    bool containsPointFor(QString sceneId, QString channelId, QPoint point) const;
    void closeLocalCameraWindow();

signals:
    // A camera was picked in the list shown for that area: its display name
    // and its device name.
    void signalSelectLocalCamera(QString sceneId, QString channelId, QString text, QVariant data);
    void signalMouseLeaveWindow();
    // A camera was plugged in or removed; the list is already rebuilt.
    void signalCameraChanged();

private:
    VideoSourceManager();
    Q_DISABLE_COPY(VideoSourceManager)

    void fillLocalCameraWindow();
    std::vector<LumetraCamAVDeviceInfo> devices() const;

    std::shared_ptr<CSourceManage> m_pSourceManage;
    std::function<std::vector<LumetraCamAVDeviceInfo>()> m_deviceLister;
    QPointer<MoreOperationWindow> m_pLocalCameraWindow;
    QString m_strSceneId;
    QString m_strChannelId;
};
