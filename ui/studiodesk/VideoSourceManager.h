#pragma once

#include "SettingsDataManager.h"
#include "capture/LumetraCamAVDeviceInfo.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QVariant>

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

    // The first local camera that can be opened: its display name and device
    // identifier. False, with both texts untouched, when there is none.
    bool getDefaultCameraInfo(QString &name, QString &id);
    // Appends one single-entry map per local camera that can be opened:
    // display name to device id. The list is not emptied first.
    void getLocalCameraList(QList<QMap<QString, QString>> &out) const;
    // The network cameras of the settings pages.
    void getWebCamList(QList<WebCamItemDataInfo> &list) const;
    // Whether the camera a source refers to (its description) exists: the id
    // of a local device that can be opened, whatever its letter case, or a
    // settings camera id exactly.
    bool isCameraExist(const QString &deviceName) const;
    // The file camera names itself after what it plays, under one device id:
    // a local camera source still held under an earlier such name takes the
    // present one, and the chips and tiles hear of it. A name the presenter
    // gave stays. Run at start and whenever the device list changes.
    void takeDeviceNames() const;

    // Shows the list (a camera that cannot be opened as a disabled row with
    // the reason) at gPos moved 4 px left and up, or with its bottom 40 px
    // below gPos where it would pass the bottom of the screen's free area.
    void showLocalCameraWindow(QString sceneId, QString channelId, QPoint gPos, bool);
    MoreOperationWindow *localCameraWindow() const;
    bool isLocalCameraWindowShownFor(QString sceneId, QString channelId) const;
    // The same, and the list's rectangle holds globalPos, its border included.
    bool containsPointFor(QString sceneId, QString channelId, QPoint globalPos) const;
    void closeLocalCameraWindow();

signals:
    // A camera was picked in the list shown for that area: its display name
    // and its device name.
    void signalSelectLocalCamera(QString sceneId, QString channelId, QString text, QVariant data);
    void signalMouseLeaveWindow();
    // A camera was plugged in or removed, or the settings deleted one of
    // theirs; the list is rebuilt right after.
    void signalCameraChanged();

protected slots:
    // Rebuilds the rows of a list that exists, keeping its bottom edge.
    void slotLocalCamChanged();
    void slotSelectCamera(QString text, QVariant data);

private:
    VideoSourceManager();
    Q_DISABLE_COPY(VideoSourceManager)

    void refreshLocalCameraWindow();
    std::vector<LumetraCamAVDeviceInfo> devices() const;
    // Without those listed as unavailable.
    std::vector<LumetraCamAVDeviceInfo> availableDevices() const;

    std::shared_ptr<CSourceManage> m_pSourceManage;
    QPointer<MoreOperationWindow> m_pLocalCameraWindow;
    QString m_strSceneId;
    QString m_strChannelId;
};
