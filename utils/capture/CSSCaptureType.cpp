#include "CSSCaptureType.h"

#include "ScreenShareCapture.h"
#include "SettingsDataManager.h"
#include "VyoSettings.h"
#include "VyoUtils.h"
#include "grabwindow/CursorDrawSwitch.h"

#include <QDebug>
#include <QPointer>
#include <QThread>
#include <QWidget>

#include <algorithm>

std::map<QString, _NodeSSCapture *> CSSCaptureType::m_mapListSSCapture;

namespace {

QImage loadSharePlaceholder(const QString &language)
{
    const QString path = CSSCaptureType::placeholderPath(language);
    QImage picture(path);
    if (picture.isNull()) {
        qWarning() << "CSSCaptureType: placeholder" << path << "could not be loaded";
        return picture;
    }
    return picture.convertToFormat(QImage::Format_RGBA8888);
}

// Three caches, each filled once with the language of its first use.
const QImage &clearedPlaceholder()
{
    static const QImage picture = loadSharePlaceholder(SettingsDataManager::Instance()->getLanguage());
    return picture;
}

const QImage &hiddenPlaceholder()
{
    static const QImage picture = loadSharePlaceholder(SettingsDataManager::Instance()->getLanguage());
    return picture;
}

const QImage &noPicturePlaceholder()
{
    static const QImage picture = loadSharePlaceholder(VyoSettings::instance(QString())->getTempLang());
    return picture;
}

// The studio's main window, the capture's parent; none before it exists.
QWidget *mainWindow()
{
    return VyoUtils::liveTopLevelWidget(SettingsDataManager::Instance()->getMainWndPtr());
}

// The capture is a QObject of the main thread (its parent is the main window):
// whoever lets go of it last, it is deleted there. A capture its parent
// already deleted is not deleted again.
std::shared_ptr<ScreenShareCapture> shareCapture(ScreenShareCapture *capture)
{
    QPointer<ScreenShareCapture> guard(capture);
    return std::shared_ptr<ScreenShareCapture>(capture, [guard](ScreenShareCapture *raw) {
        if (!guard)
            return;
        if (QThread::currentThread() == raw->thread())
            delete raw;
        else
            raw->deleteLater();
    });
}

} // namespace

CSSCaptureType::CSSCaptureType(int sceneId, int channelId, int monitorIndex, const _SSCaptureMode &mode,
                               quint64 wid, const QList<QWidget *> &excludedWidgets, bool useWgc)
    : CFileBase(nullptr)
    , m_capMode(mode)
    , m_monitorIndex(monitorIndex)
    , m_capWid(mode == SSCapture_Screen ? quint64(qint64(monitorIndex)) : wid)
    , m_bUseWgc(useWgc)
{
    m_iSceneId = sceneId;
    m_iChannelId = channelId;
    qInfo() << "CSSCaptureType::CSSCaptureType";
    joinOrCreateCapture(excludedWidgets);
}

CSSCaptureType::~CSSCaptureType()
{
    qInfo() << "CSSCaptureType::~CSSCaptureType()";
    close();
}

QString CSSCaptureType::captureKey() const
{
    return QString::number(m_iSceneId) + QLatin1Char('_') + QString::number(m_capWid);
}

void CSSCaptureType::joinOrCreateCapture(const QList<QWidget *> &excludedWidgets)
{
    const QString key = captureKey();
    const auto found = m_mapListSSCapture.find(key);
    if (found != m_mapListSSCapture.end()) {
        const QString kind = m_capMode == SSCapture_Window ? QStringLiteral("window:") : QStringLiteral("screen:");
        qInfo().noquote() << kind + key + QStringLiteral(" already in capture list");
        _NodeSSCapture *node = found->second;
        std::lock_guard<std::mutex> users(node->mtxUsers);
        {
            std::lock_guard<std::mutex> own(m_lock);
            m_pScreenCapture = node->pCapture;
        }
        node->vecUsers.push_back(this);
        return;
    }
    qInfo() << (m_capMode != SSCapture_Screen ? "############ share Type: WINDOW" : "############ share Type: SCREEN");
    ScreenShareCaptureParams params;
    params.screenIndex = m_monitorIndex;
    params.captureMode = m_capMode;
    params.windowId = m_capWid;
    params.excludedWidgets = excludedWidgets;
    params.allowGraphicsCapture = m_bUseWgc;
    auto captureObject = shareCapture(new ScreenShareCapture(params, mainWindow()));
    auto *node = new _NodeSSCapture;
    m_mapListSSCapture[key] = node;
    {
        std::lock_guard<std::mutex> users(node->mtxUsers);
        node->vecUsers.push_back(this);
    }
    node->pCapture = captureObject;
    {
        std::lock_guard<std::mutex> own(m_lock);
        m_pScreenCapture = captureObject;
    }
    // Queued to this source's thread: a source deleted before the event is
    // handled never hears of it, and the capture is only driven from there.
    connect(captureObject.get(), &ScreenShareCapture::started, this, &CSSCaptureType::onCaptureStarted,
            Qt::QueuedConnection);
}

std::shared_ptr<ScreenShareCapture> CSSCaptureType::capture() const
{
    std::lock_guard<std::mutex> own(m_lock);
    return m_pScreenCapture;
}

void CSSCaptureType::onCaptureStarted()
{
    int width = 0;
    int height = 0;
    QRect visible;
    {
        std::lock_guard<std::mutex> own(m_lock);
        width = m_iOutWidth;
        height = m_iOutHeight;
        visible = m_rcOutput;
    }
    if (width != 0 && height != 0)
        changeOutput(width, height, visible);
}

bool CSSCaptureType::close()
{
    qDebug() << "ssc capMode:" << m_capMode << ",cap wid:" << m_capWid << "closing...... ";
    const QString key = captureKey();
    std::shared_ptr<ScreenShareCapture> released;
    {
        std::lock_guard<std::mutex> own(m_lock);
        released.swap(m_pScreenCapture);
    }
    if (released)
        disconnect(released.get(), nullptr, this, nullptr);
    const auto found = m_mapListSSCapture.find(key);
    if (found == m_mapListSSCapture.end()) {
        qDebug().noquote().nospace() << "sscapture cap wid: [" << key << "] not in maplist... ";
        return false;
    }
    _NodeSSCapture *node = found->second;
    bool empty = false;
    {
        std::lock_guard<std::mutex> users(node->mtxUsers);
        const auto self = std::find(node->vecUsers.begin(), node->vecUsers.end(), this);
        if (self != node->vecUsers.end())
            node->vecUsers.erase(self);
        empty = node->vecUsers.empty();
    }
    if (empty) {
        qDebug() << " remove from maplist";
        node->pCapture.reset();
        delete node;
        m_mapListSSCapture.erase(found);
    }
    return true;
}

ShareTechnique CSSCaptureType::technique() const
{
    const auto shared = capture();
    return shared ? shared->technique() : ShareTechnique::None;
}

bool CSSCaptureType::getImg(QImage &out)
{
    return fetch(out, nullptr);
}

bool CSSCaptureType::takeImg(QImage &out)
{
    return fetch(out, &m_framePlace);
}

bool CSSCaptureType::fetch(QImage &out, quint64 *place)
{
    if (m_bImageCleared) {
        out = clearedPlaceholder();
        return true;
    }
    if (m_bAppWindowHidden && m_bUseWgc) {
        out = hiddenPlaceholder();
        return true;
    }
    if (const auto shared = capture()) {
        QImage grabbed;
        if (shared->grabImage(grabbed, place)) {
            out = grabbed;
            return true;
        }
    }
    out = noPicturePlaceholder();
    return true;
}

bool CSSCaptureType::startCapture()
{
    m_bImageCleared = false;
    if (m_bUseWgc)
        m_bAppWindowHidden = false;
    const auto shared = capture();
    if (!shared)
        return false;
    shared->startCapture();
    return true;
}

// A capture that other channels still show keeps running for them.
bool CSSCaptureType::stopCapture()
{
    const auto found = m_mapListSSCapture.find(captureKey());
    if (found != m_mapListSSCapture.end()) {
        std::lock_guard<std::mutex> users(found->second->mtxUsers);
        if (found->second->vecUsers.size() > 1)
            return true;
    }
    if (const auto shared = capture())
        shared->stopCapture();
    return true;
}

void CSSCaptureType::clearImage()
{
    m_bImageCleared = true;
}

bool CSSCaptureType::hideState()
{
    if (m_bImageCleared)
        return true;
    if (m_bAppWindowHidden && m_bUseWgc)
        return false;
    bool grabbed = false;
    if (const auto shared = capture()) {
        QImage scratch;
        grabbed = shared->grabImage(scratch);
    }
    if (m_bUseWgc)
        return false;
    return !grabbed;
}

void CSSCaptureType::hideAppWindow()
{
    if (m_bUseWgc)
        m_bAppWindowHidden = true;
}

bool CSSCaptureType::resumeCapture()
{
    if (m_bUseWgc)
        m_bAppWindowHidden = false;
    const auto shared = capture();
    if (shared && m_bUseWgc) {
        qInfo() << "CSSCaptureType::resumeCapture -- m_bIsNotSelectWidgetCreate = true";
        shared->resumeWGCCapture();
    }
    return true;
}

void CSSCaptureType::changeOutput(int width, int height, const QRect &visible)
{
    std::shared_ptr<ScreenShareCapture> shared;
    {
        std::lock_guard<std::mutex> own(m_lock);
        m_iOutWidth = width;
        m_iOutHeight = height;
        m_rcOutput = visible;
        shared = m_pScreenCapture;
    }
    if (shared)
        shared->changeOutput(width, height, visible);
}

void CSSCaptureType::updateExcludedWids(const std::vector<quint64> &windows)
{
    const auto shared = capture();
    if (!shared || windows.empty())
        return;
    shared->updateFilterWindows(windows);
    if (m_bUseWgc)
        shared->updateExcludedWids(windows);
}

void CSSCaptureType::slot_updateShareFilterSource(std::vector<quint64> &vecFilter)
{
    qInfo() << "--- Share Screen --- slot_updateShareFilterSource";
    updateExcludedWids(vecFilter);
}

void CSSCaptureType::setDrawCursorForScreenShare(bool enable)
{
    CursorDrawSwitch::instance().setEnabled(enable);
}

bool CSSCaptureType::getDrawCursorForScreenShare()
{
    return CursorDrawSwitch::instance().isEnabled();
}

bool CSSCaptureType::isPlaceholder(const QImage &picture)
{
    if (picture.isNull())
        return false;
    const qint64 key = picture.cacheKey();
    return key == clearedPlaceholder().cacheKey() || key == hiddenPlaceholder().cacheKey()
           || key == noPicturePlaceholder().cacheKey();
}

QString CSSCaptureType::placeholderPath(const QString &language)
{
    return language == QLatin1String("zh") ? QStringLiteral(":/others/images/shareapphiding_zh.png")
                                           : QStringLiteral(":/others/images/shareapphiding_en.png");
}
