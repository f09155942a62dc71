#pragma once

#include "WebCamInfo.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

class EpisodeInfoManager;
class MoreOperationWindow;

// The saved IP cameras and their list beside an area's add-content window,
// shared by all areas; the list remembers the area it was last shown for and
// exists as long as the manager.
class WebCamSourceManager : public QObject
{
    Q_OBJECT

public:
    static WebCamSourceManager *getInstance();

    void showWebCamListWindow(QString sceneId, QString channelId, QPoint pos);
    void hideWebCamListWindow();
    MoreOperationWindow *webCamListWindow() const;
    bool getWebCamInfoById(QString id, WebCamInfo &out) const;
    // The list is visible, serves that area and holds the point.
    bool containsPointFor(QString sceneId, QString channelId, QPoint point) const;
    // The camera as the first source of a new area "Area" stored in store
    // (the studio's by default) and announced on the hub; for an existing
    // area (bNewChannel false) the area is asked to add it.
    void addWebCamToChannel(WebCamInfo info, QString sceneId, QString channelId, bool bNewChannel,
                            EpisodeInfoManager *store = nullptr);
    // The address to open a camera source with: the saved camera's full one
    // by the source's key, else the address the scenario keeps.
    QString openingAddress(const QString &key, const QString &storedAddress) const;
    // Keeps the camera (replacing one with its id) and lists it.
    void saveWebCam(const WebCamInfo &info);
    void removeWebCam(const QString &id);

signals:
    void signalSelectWebCam(QString sceneId, QString channelId, QString id);
    void signalNewIPCamera(QString sceneId, QString channelId);
    void signalMouseLeaveWindow();

private:
    WebCamSourceManager();
    Q_DISABLE_COPY(WebCamSourceManager)

    void fillListWindow();

    QList<WebCamInfo> m_cameras;
    QPointer<MoreOperationWindow> m_pListWindow;
    QString m_strSceneId;
    QString m_strChannelId;
};
