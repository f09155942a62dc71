/*
 * Holds the list of saved IP cameras and keeps three things in step with it: the camera file, the
 * secret store and the pop-up list window. The constructor loads the file and then fills the
 * window; adding or removing a camera updates the list, the window and the file together. The
 * window's clicks come back as signals, to which the manager adds the scene and channel last
 * passed to showWebCamListWindow. It also runs one test connection at a time and places a camera
 * in a new or existing area.
 */
#include "WebCamSourceManager.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/share/WebCamListWidget.h"
#include "studiodesk/UserCacheManager.h"
#include "capture/CCameraType.h"
#include "studiodesk/CaptureSourceRecords.h"
#include "platform/FileQuarantine.h"
#include "platform/SecretStore.h"
#include "platform/UserJsonFile.h"

#include <QDebug>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace {

const QString kWebCamsKey = QStringLiteral("webcams");
const unsigned kTestFps = 15;

// The address with its scheme in lower case when it is a network stream the
// camera source opens as one, else empty.
QString networkStreamAddress(const QString &url)
{
    static const QStringList schemes = {"rtsp", "rtsps", "rtmp", "rtmps", "http", "https"};
    const int colon = url.indexOf(QLatin1Char(':'));
    if (colon <= 0)
        return QString();
    const QString scheme = url.left(colon).toLower();
    if (!schemes.contains(scheme))
        return QString();
    return scheme + url.mid(colon);
}

} // namespace

// The static holds a pointer that nothing deletes, so the list window is not destroyed after the
// application object at exit. The user's cache folder is read on the first call and kept from then
// on.
WebCamSourceManager *WebCamSourceManager::getInstance()
{
    static WebCamSourceManager *const manager = new WebCamSourceManager;
    return manager;
}

WebCamSourceManager::WebCamSourceManager()
    : WebCamSourceManager(UserCacheManager::instance()->currentUserCacheDir(), SecretStore::instance(), nullptr)
{
}

// The last component of the cache folder serves as the user key: "/cache/u1" gives "u1", while a
// trailing slash would give an empty key. The second scope keeps the addresses of the settings
// apart from saved cameras with the same id. The file is loaded before the window exists, and the
// window is then filled from the result.
WebCamSourceManager::WebCamSourceManager(const QString &cacheDir, SecretStore *secrets, EpisodeInfoManager *scenario)
    : m_strUserCacheDir(cacheDir)
    , m_secrets(secrets, QFileInfo(cacheDir).fileName())
    , m_settingsSecrets(secrets, QFileInfo(cacheDir).fileName(), QStringLiteral("settingswebcam"))
    , m_pScenario(scenario)
{
    loadWebCamInfo();
    m_pWebCamListWidget = std::make_unique<WebCamListWidget>(nullptr);
    WebCamListWidget *list = m_pWebCamListWidget.get();
    connect(list, &WebCamListWidget::signalNewIPCamera, this,
            [this] { emit signalNewIPCamera(m_strSceneId, m_strChannelId); });
    // The row asks for its removal here; removeWebCam then has the window take it out.
    connect(list, &WebCamListWidget::signalRemoveWebCam, this, &WebCamSourceManager::removeWebCam);
    connect(list, &WebCamListWidget::signalSelectWebCam, this, &WebCamSourceManager::slotSelectWebCam);
    connect(list, &WebCamListWidget::signalMouseLeave, this, &WebCamSourceManager::signalMouseLeaveWindow);
    list->setWebCamList(m_listWebCamInfo);
}

// Hands out the protect, unprotect and forget functions for addresses in the settings, in that
// order. Each looks up the instance when it is called, so making them does not create the manager.
SettingsDataManager::WebCamAddressKeeping WebCamSourceManager::settingsAddressKeeping()
{
    return {[](const QString &id, const QString &url) {
                return getInstance()->m_settingsSecrets.protect(id, WebCamSecrets::Field::Url, url);
            },
            [](const QString &id, const QString &stored) {
                return getInstance()->m_settingsSecrets.unprotect(id, WebCamSecrets::Field::Url, stored);
            },
            [](const QString &id) { getInstance()->m_settingsSecrets.forget(id); }};
}

WebCamSourceManager::~WebCamSourceManager()
{
    stopTryConnectWebCam();
}

// ---- The file

void WebCamSourceManager::loadWebCamInfo()
{
    // The file path stays empty here, which makes saveWebCamInfo return without writing; cameras
    // added later last for this run.
    if (m_strUserCacheDir.isEmpty()) {
        qInfo() << "no user cache folder, no usable webcam";
        return;
    }
    m_strWebCamFilePath = m_strUserCacheDir + QStringLiteral("/webcam.ini");
    UserJsonFile::removeSaveLeftovers(m_strWebCamFilePath);
    const UserJsonFile::ReadResult file = UserJsonFile::read(m_strWebCamFilePath);
    // A missing or empty file holds nothing to lose. For an unreadable or broken one
    // m_bKeepFileAside is set, so the next save moves it away instead of overwriting it.
    switch (file.status) {
    case UserJsonFile::Status::Missing:
        qInfo() << "webcam file does not exist, no usable webcam";
        return;
    case UserJsonFile::Status::Unreadable:
        qInfo() << "The local json file open failed.";
        m_bKeepFileAside = true;
        return;
    case UserJsonFile::Status::Empty:
        qInfo() << "parse json error";
        return;
    case UserJsonFile::Status::Broken:
        qInfo() << "parse json error";
        m_bKeepFileAside = true;
        return;
    case UserJsonFile::Status::Ok:
        break;
    }
    const QJsonObject root = file.document.object();
    if (!root.contains(kWebCamsKey)) {
        qInfo() << "parse json error : no webcams node";
        m_bKeepFileAside = true;
        return;
    }
    const QJsonValue webcams = root.value(kWebCamsKey);
    // This must come before parsing: parseWebCamArray may still set the flag for a bad element,
    // and a later assignment would wipe that out. A value that is no array yields an empty one.
    m_bKeepFileAside = !webcams.isArray();
    parseWebCamArray(webcams.toArray());
}

void WebCamSourceManager::parseWebCamArray(const QJsonArray &array)
{
    for (const QJsonValue &element : array) {
        if (!element.isObject()) {
            // The element is left out of the list, so the next save would drop it; the flag makes
            // that save keep the old file.
            m_bKeepFileAside = true;
            continue;
        }
        const QJsonObject object = element.toObject();
        WebCamInfo info;
        info.id = object.value(QStringLiteral("id")).toString();
        info.name = object.value(QStringLiteral("name")).toString();
        // The id has to be read first, because the secret store's keys are built from it.
        info.url = m_secrets.unprotect(info.id, WebCamSecrets::Field::Url, object.value(QStringLiteral("url")).toString());
        info.account = m_secrets.unprotect(info.id, WebCamSecrets::Field::Account,
                                           object.value(QStringLiteral("account")).toString());
        info.password = m_secrets.unprotect(info.id, WebCamSecrets::Field::Password,
                                            object.value(QStringLiteral("password")).toString());
        m_listWebCamInfo.append(info);
    }
}

void WebCamSourceManager::fillWebCamArray(QJsonArray &array)
{
    for (const WebCamInfo &info : qAsConst(m_listWebCamInfo)) {
        QJsonObject object;
        object.insert(QStringLiteral("id"), info.id);
        object.insert(QStringLiteral("name"), info.name);
        // protect writes a new or changed secret to the store while the array is being built, so a
        // marker reaches the file only once its secret has been stored.
        object.insert(QStringLiteral("url"), m_secrets.protect(info.id, WebCamSecrets::Field::Url, info.url));
        object.insert(QStringLiteral("account"),
                      m_secrets.protect(info.id, WebCamSecrets::Field::Account, info.account));
        object.insert(QStringLiteral("password"),
                      m_secrets.protect(info.id, WebCamSecrets::Field::Password, info.password));
        array.append(object);
    }
}

// Written whole and atomically: a crash keeps the old file.
void WebCamSourceManager::saveWebCamInfo()
{
    if (m_strWebCamFilePath.isEmpty()) {
        qDebug() << "The json file open failed.";
        return;
    }
    QJsonArray array;
    fillWebCamArray(array);
    const QByteArray bytes = QJsonDocument(QJsonObject{{kWebCamsKey, array}}).toJson(QJsonDocument::Indented);
    if (m_bKeepFileAside && QFileInfo::exists(m_strWebCamFilePath)) {
        // If the old file cannot be moved, nothing is written and the flag stays set, so the next
        // save tries again.
        if (FileQuarantine::keepAside(m_strWebCamFilePath).isEmpty()) {
            qWarning() << "the unreadable webcam file could not be kept aside; it stays as it is";
            return;
        }
        qInfo() << "the unreadable webcam file was kept aside";
    }
    // From here on the file is this manager's own and may be replaced directly.
    m_bKeepFileAside = false;
    UserJsonFile::writeLogged(m_strWebCamFilePath, bytes.constData(), bytes.size(), "webcam file");
}

// ---- The list

bool WebCamSourceManager::getWebCamInfoById(const QString &id, WebCamInfo &info) const
{
    // The first match wins; without one, info is left untouched.
    for (const WebCamInfo &camera : m_listWebCamInfo) {
        if (camera.id == id) {
            info = camera;
            return true;
        }
    }
    return false;
}

// The scenario keeps addresses without user and password, the store with
// them: both sides are compared without.
QString WebCamSourceManager::webCamIdByUrl(const QString &url) const
{
    // An empty address must not match a camera whose address is empty too.
    if (url.isEmpty())
        return QString();
    const QString wanted = CaptureSourceRecords::storableCameraAddress(url);
    for (const WebCamInfo &camera : m_listWebCamInfo) {
        if (CaptureSourceRecords::storableCameraAddress(camera.url) == wanted)
            return camera.id;
    }
    return QString();
}

// The stored address may lack user and password, so the saved camera's full address is preferred.
// The stored one is used when the camera is gone or has no address.
QString WebCamSourceManager::openingAddress(const QString &key, const QString &storedAddress) const
{
    WebCamInfo camera;
    if (getWebCamInfoById(key, camera) && !camera.url.isEmpty())
        return camera.url;
    return storedAddress;
}

void WebCamSourceManager::addWebCam(const WebCamInfo &info)
{
    // The camera goes to the front, matching addWebCam of the window, which inserts at row 0.
    m_listWebCamInfo.prepend(info);
    m_pWebCamListWidget->addWebCam(info);
    saveWebCamInfo();
}

void WebCamSourceManager::removeWebCam(QString id)
{
    bool removed = false;
    // The search runs from the end, as in the window's removeWebCam, so with duplicate ids both
    // drop the same entry.
    for (int i = m_listWebCamInfo.size() - 1; i >= 0; --i) {
        if (m_listWebCamInfo.at(i).id == id) {
            m_listWebCamInfo.removeAt(i);
            removed = true;
            break;
        }
    }
    // Secrets are filed by id, so they are kept while another camera with the same id remains.
    WebCamInfo other;
    if (removed && !getWebCamInfoById(id, other))
        m_secrets.forget(id);
    saveWebCamInfo();
    m_pWebCamListWidget->removeWebCam(id);
}

// ---- The test connection

void WebCamSourceManager::tryConnectWebCam(QString url)
{
    // A call during a running test is ignored and emits nothing.
    if (m_pTestCamera)
        return;
    const QString address = networkStreamAddress(url);
    if (address.isEmpty()) {
        qInfo() << "not a network camera address, no test connection";
        // This signal is emitted before the function returns, so callers must be connected and
        // ready for it beforehand.
        emit signalTestWebCamConnectedError();
        return;
    }
    m_pTestCamera = new CCameraType(-1, -1, address, kTestFps, 640, 480, nullptr);
    // Connected before opening, so that a result reported during open or startCapture is not
    // missed.
    connect(m_pTestCamera, &CCameraType::signalWebCamStarted, this, &WebCamSourceManager::onTestCameraStarted);
    connect(m_pTestCamera, &CCameraType::signalWebCamError, this, &WebCamSourceManager::onTestCameraError);
    m_pTestCamera->open();
    m_pTestCamera->startCapture();
}

void WebCamSourceManager::onTestCameraStarted()
{
    qInfo() << "receive camera type started signal";
    // m_pTestCamera is still set while the receivers run: a new test started from one of them is
    // ignored, and one that stops the test leaves nothing for the next line to do.
    emit signalTestWebCamConnected();
    stopTryConnectWebCam();
}

void WebCamSourceManager::onTestCameraError()
{
    qInfo() << "receive camera type error signal";
    emit signalTestWebCamConnectedError();
    stopTryConnectWebCam();
}

// The camera is still delivering its signal when a handler stops it: it is
// cut off at once and destroyed from the event loop.
void WebCamSourceManager::stopTryConnectWebCam()
{
    if (!m_pTestCamera)
        return;
    CCameraType *camera = m_pTestCamera;
    // Clearing the member first makes a nested call return at once and lets a new test start
    // before the old camera is destroyed. Disconnecting next keeps signals sent during stopCapture
    // and close from reaching the handlers.
    m_pTestCamera = nullptr;
    disconnect(camera, nullptr, this, nullptr);
    camera->stopCapture();
    camera->close();
    camera->deleteLater();
}

// ---- Areas

void WebCamSourceManager::addWebCamToChannel(const WebCamInfo &info, const QString &sceneId,
                                             const QString &channelId, bool bNewChannel, EpisodeInfoManager *store)
{
    // For an existing area the choice is just reported, and the receiver of the signal does the
    // change. A new area is created here with the camera as its single source.
    if (!bNewChannel) {
        emit signalSelectWebCam(sceneId, channelId, info.id);
        return;
    }
    SourceData source = CaptureSourceRecords::ipCamera(info.id, info.name, info.url);
    source.camerasettings.whiten = 0;
    source.camerasettings.thinface = 0;
    source.camerasettings.grinding = 0;
    source.camerasettings.beauty = 0;
    const ChannelData area = ChannelData::newContentArea(channelId, tr("Area"), {source});
    // The store passed in comes first, then the one given to the constructor, then the shared
    // instance.
    EpisodeInfoManager *scenario = store ? store : m_pScenario ? m_pScenario : EpisodeInfoManager::getInstance();
    // The new area is announced only after the scenario has accepted it, so receivers do not look
    // for one that was not added.
    if (!scenario->addChannel(sceneId, area)) {
        qInfo() << "add channel to ini failed";
        return;
    }
    emit BridgeConnector::getInstance()->signalAddChannelById(sceneId, channelId);
}

// ---- The list window

void WebCamSourceManager::showWebCamListWindow(QString sceneId, QString channelId, QPoint pos)
{
    // Remembered before the window shows, because its signals and containsPointFor refer to this
    // area.
    m_strSceneId = sceneId;
    m_strChannelId = channelId;
    m_pWebCamListWidget->show();
    m_pWebCamListWidget->move(pos);
    m_pWebCamListWidget->raise();
}

void WebCamSourceManager::hideWebCamListWindow()
{
    if (m_pWebCamListWidget->isVisible())
        m_pWebCamListWidget->hide();
}

WebCamListWidget *WebCamSourceManager::webCamListWindow() const
{
    return m_pWebCamListWidget.get();
}

// True only for the area the window was last opened for. The window has no parent, so its geometry
// is in screen coordinates and can be compared with a global position.
bool WebCamSourceManager::containsPointFor(QString sceneId, QString channelId, QPoint globalPos) const
{
    return sceneId == m_strSceneId && channelId == m_strChannelId && m_pWebCamListWidget->isVisible()
           && m_pWebCamListWidget->geometry().contains(globalPos);
}

void WebCamSourceManager::slotSelectWebCam(QString id)
{
    emit signalSelectWebCam(m_strSceneId, m_strChannelId, id);
}
