#pragma once

#include "SettingsDataManager.h"
#include "studiodesk/share/WebCamInfo.h"
#include "studiodesk/share/WebCamSecrets.h"

#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>

#include <memory>

class CCameraType;
class EpisodeInfoManager;
class SecretStore;
class WebCamListWidget;
class WebCamSourceManagerTestAccess;

// The presenter's saved IP cameras ("webcam.ini", newest first) and their
// pop-up list, shared by all areas; the list remembers the area it was last
// shown for. It test-connects an address before a camera is saved, and puts
// a camera into an existing area (by signalSelectWebCam) or into a new area
// it adds to the scenario itself.
class WebCamSourceManager : public QObject
{
    Q_OBJECT

public:
    static WebCamSourceManager *getInstance();

    // A store of its own over cacheDir (none when empty), for tests; a null
    // scenario store means the process's one.
    WebCamSourceManager(const QString &cacheDir, SecretStore *secrets, EpisodeInfoManager *scenario);
    ~WebCamSourceManager() override;

    bool getWebCamInfoById(const QString &id, WebCamInfo &info) const;
    // The id of the first camera saved with this address, user and password
    // left out on both sides, or empty.
    QString webCamIdByUrl(const QString &url) const;
    // The address to open a camera source with: the saved camera's full one
    // by the source's key, else the address the scenario keeps.
    QString openingAddress(const QString &key, const QString &storedAddress) const;
    void addWebCam(const WebCamInfo &info);
    // Takes the last camera with this id, without asking.
    void removeWebCam(QString id);

    // One test at a time, until the camera reports or the caller stops it.
    // Only "rtsp:", "rtsps:", "rtmp:", "rtmps:", "http:" and "https:"
    // addresses are opened; anything else fails at once.
    void tryConnectWebCam(QString url);
    void stopTryConnectWebCam();

    // A new area is stored in store, by default the manager's scenario store.
    void addWebCamToChannel(const WebCamInfo &info, const QString &sceneId, const QString &channelId,
                            bool bNewChannel, EpisodeInfoManager *store = nullptr);

    // How the settings library keeps its own saved cameras' addresses: their
    // user and password go to the secret store as this store's do, through
    // the process's manager (made on first use).
    static SettingsDataManager::WebCamAddressKeeping settingsAddressKeeping();

    void showWebCamListWindow(QString sceneId, QString channelId, QPoint pos);
    void hideWebCamListWindow();
    WebCamListWidget *webCamListWindow() const;
    bool containsPointFor(QString sceneId, QString channelId, QPoint globalPos) const;

signals:
    void signalNewIPCamera(QString sceneId, QString channelId);
    void signalTestWebCamConnected();
    void signalTestWebCamConnectedError();
    void signalMouseLeaveWindow();
    void signalSelectWebCam(QString sceneId, QString channelId, QString id);

protected slots:
    void slotSelectWebCam(QString id);

private:
    friend class ::WebCamSourceManagerTestAccess;

    WebCamSourceManager();
    Q_DISABLE_COPY(WebCamSourceManager)

    void loadWebCamInfo();
    void saveWebCamInfo();
    void parseWebCamArray(const QJsonArray &array);
    void fillWebCamArray(QJsonArray &array);
    void onTestCameraStarted();
    void onTestCameraError();

    QString m_strUserCacheDir;
    QString m_strWebCamFilePath;
    QList<WebCamInfo> m_listWebCamInfo;
    WebCamSecrets m_secrets;
    WebCamSecrets m_settingsSecrets;
    EpisodeInfoManager *const m_pScenario;
    // Never destroyed for the process's store, which lives to the end.
    std::unique_ptr<WebCamListWidget> m_pWebCamListWidget;
    QString m_strSceneId;
    QString m_strChannelId;
    CCameraType *m_pTestCamera = nullptr;
    // The file on disk holds more than was read: it is kept aside before
    // the first save replaces it.
    bool m_bKeepFileAside = false;
};
