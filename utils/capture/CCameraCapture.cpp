#include "CCameraCapture.h"

#include "AddressText.h"
#include "vyoimage/OpenglImageManager.h"
#include "VyoExternalMediaManager.h"
#include "VyoLiveWebcam.h"
#include "VyoLiveWebcamParams.h"
#include "VyoSettings.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMutexLocker>

#include <map>

// One open device name: the device object and the captures that show it.
struct CameraDeviceEntry
{
    // Held while the device object is created, rebuilt or released, and for
    // the sharing list.
    QMutex mutex;
    QList<CCameraCapture *> sharing;
    VyoLiveWebcam *device = nullptr;   // owned; built and deleted on the main thread
    int width = 0;
    int height = 0;
    int fps = 0;
};

namespace {

constexpr quint32 kTickWrap = 10000000;
constexpr quint32 kStallSeconds = 10;

std::atomic<int> s_captureFps{30};
std::atomic<int> s_captureWidth{1280};
std::atomic<int> s_captureHeight{720};

using EntryPtr = std::shared_ptr<CameraDeviceEntry>;

// The camera map. Entries are handed out as shared pointers so one stays
// alive while a caller uses it after the map lock is gone.
struct CameraMap
{
    QMutex mutex;
    std::map<QString, EntryPtr> entries;
};

CameraMap &cameraMap()
{
    static CameraMap map;
    return map;
}

EntryPtr findEntry(const QString &name)
{
    CameraMap &map = cameraMap();
    QMutexLocker lock(&map.mutex);
    const auto it = map.entries.find(name);
    return it == map.entries.end() ? EntryPtr() : it->second;
}

// The enumeration refreshes the library's view of the devices before a
// device object is built; the list itself is not needed.
void refreshDeviceList()
{
    QList<VyoAVDeviceInfo> devices;
    VyoExternalMediaManager::instance()->listVideoDevices(devices);
}

VyoLiveWebcam *newDevice(const QString &name)
{
    VyoLiveWebcamParams params;
    params.deviceName = name.toUtf8();
    params.width = s_captureWidth;
    params.height = s_captureHeight;
    params.fps = s_captureFps;
    params.mirrored = false;
    params.queueFrames = 4;
    params.hardwareDecode = false;
    params.scale = 1.0;
    return new VyoLiveWebcam(params);
}

QImage loadOccupied(const char *path)
{
    const QImage picture(QString::fromLatin1(path));
    if (picture.isNull())
        qWarning() << "[CCameraCapture] the camera-occupied picture" << path << "cannot be loaded";
    return picture;
}

} // namespace

CCameraCapture::CCameraCapture(QString name, int fps, int width, int height, QObject *parent)
    : QObject(parent)
    , m_name(std::move(name))
    , m_mainContext(new QObject)
{
    s_captureFps = fps;
    s_captureWidth = width;
    s_captureHeight = height;
}

CCameraCapture::~CCameraCapture()
{
    disconnect(this, nullptr, nullptr, nullptr);
    stopCapture();
}

int CCameraCapture::captureFps()
{
    return s_captureFps;
}

int CCameraCapture::captureWidth()
{
    return s_captureWidth;
}

int CCameraCapture::captureHeight()
{
    return s_captureHeight;
}

QImage CCameraCapture::occupiedPicture(bool chinese)
{
    static const QImage zh = loadOccupied(":/others/images/occup_zh.png");
    static const QImage en = loadOccupied(":/others/images/occup_en.png");
    return chinese ? zh : en;
}

bool CCameraCapture::isStream() const
{
    return m_name.startsWith(QLatin1String("rtsp:")) || m_name.startsWith(QLatin1String("rtsps:"));
}

QString CCameraCapture::logName() const
{
    return loggableAddress(m_name);
}

void CCameraCapture::clearFlags()
{
    QMutexLocker lock(&m_frameMutex);
    m_opened = false;
    m_frameReceived = false;
    m_occupiedShown = false;
}

void CCameraCapture::resetTicks()
{
    QMutexLocker lock(&m_frameMutex);
    m_tick = 0;
    m_lastFrameTick = 0;
}

void CCameraCapture::init()
{
    refreshDeviceList();
    if (findEntry(m_name)) {
        qDebug().noquote() << "camerName [" << logName() << "] already in maplist... ";
        return;
    }
    clearFlags();
    qDebug().noquote() << "camerName [" << logName() << "] being opened.... ";

    auto entry = std::make_shared<CameraDeviceEntry>();
    entry->fps = s_captureFps;
    entry->width = s_captureWidth;
    entry->height = s_captureHeight;
    {
        CameraMap &map = cameraMap();
        QMutexLocker mapLock(&map.mutex);
        map.entries[m_name] = entry;
    }
    QMutexLocker lock(&entry->mutex);
    entry->device = newDevice(m_name);
    connect(entry->device, &VyoLiveWebcam::failed, this, &CCameraCapture::onFailed);
    m_performanceConnection = connect(OpenglImageManager::instance(), &OpenglImageManager::fpsChangedForPerformance,
                                      this, &CCameraCapture::onPerformanceFps, Qt::DirectConnection);
}

void CCameraCapture::onPerformanceFps(int fps)
{
    if (fps == s_captureFps)
        return;
    s_captureFps = fps;
    qInfo() << "@@@change camera fps to:" << fps;
    changeResolutionFps(fps, s_captureWidth, s_captureHeight);
}

bool CCameraCapture::startCapture()
{
    qDebug() << "";
    const EntryPtr entry = findEntry(m_name);
    if (!entry)
        return false;
    {
        QMutexLocker lock(&m_frameMutex);
        if (m_opened)
            return false;
    }
    {
        QMutexLocker lock(&entry->mutex);
        if (!entry->device)
            return false;
        entry->sharing.append(this);
        connect(entry->device, &VyoLiveWebcam::imageReady, this, &CCameraCapture::capture);
    }
    QMutexLocker lock(&m_frameMutex);
    m_tick = 0;
    m_lastFrameTick = 0;
    m_opened = true;
    qDebug() << "push";
    return true;
}

void CCameraCapture::capture(QImage img)
{
    bool announce = false;
    {
        QMutexLocker lock(&m_frameMutex);
        // A frame still queued when the capture left its device.
        if (!m_opened)
            return;
        if (m_occupiedShown || !m_frameReceived) {
            m_frameReceived = true;
            m_occupiedShown = false;
            announce = true;
        }
        m_lastFrameTick = m_tick;
        m_frame = img;
        m_handOver.put(img);
    }
    // Emitted without the lock: a receiver on this thread may read the slot.
    if (!announce)
        return;
    emit cameraStateChanged();
    if (isStream())
        emit signalWebCameraStarted();
}

bool CCameraCapture::getImage(QImage &out)
{
    return readImage(out, false);
}

bool CCameraCapture::takeImage(QImage &out)
{
    return readImage(out, true);
}

bool CCameraCapture::readImage(QImage &out, bool take)
{
    bool stateChanged = false;
    bool result = true;
    {
        QMutexLocker lock(&m_frameMutex);
        if (m_opened) {
            if (++m_tick > kTickWrap)
                m_tick %= kTickWrap;
            if (m_tick > quint32(s_captureFps) * kStallSeconds + m_lastFrameTick) {
                if (m_frameReceived) {
                    qDebug().noquote() << "camerName [" << logName() << "] reopen...";
                    // Cleared now, so the next stall puts up the occupied
                    // picture whenever the rebuild gets to run.
                    m_frameReceived = false;
                    m_tick = 0;
                    m_lastFrameTick = 0;
                    QMetaObject::invokeMethod(m_mainContext.get(), [this] { rebuildAfterStall(); },
                                              Qt::QueuedConnection);
                } else if (!m_occupiedShown) {
                    m_occupiedShown = true;
                    m_frame = occupiedPicture(VyoSettings::instance()->getTempLang() == QLatin1String("zh"));
                    m_handOver.replace(m_frame);
                    stateChanged = true;
                }
            }
            if (!take || !m_handOver.take(out))
                out = m_frame;
        }
        result = !m_occupiedShown;
    }
    if (stateChanged)
        emit cameraStateChanged();
    return result;
}

void CCameraCapture::rebuildAfterStall()
{
    changeResolutionFps(s_captureFps, s_captureWidth, s_captureHeight);
    emit cameraStateChanged();
}

void CCameraCapture::changeResolutionFps(int uiFPs, int width, int height)
{
    refreshDeviceList();
    const EntryPtr entry = findEntry(m_name);
    if (!entry)
        return;
    clearFlags();
    VyoLiveWebcam *old = nullptr;
    QList<CCameraCapture *> sharing;
    {
        QMutexLocker lock(&entry->mutex);
        entry->fps = uiFPs;
        entry->width = width;
        entry->height = height;
        s_captureFps = uiFPs;
        s_captureWidth = width;
        s_captureHeight = height;
        // The old object's destructor joins its thread and releases the
        // device, so the new one can open it at once.
        old = entry->device;
        entry->device = nullptr;
        delete old;
        entry->device = newDevice(m_name);
        sharing = entry->sharing;
        for (CCameraCapture *capture : qAsConst(sharing))
            connect(entry->device, &VyoLiveWebcam::imageReady, capture, &CCameraCapture::capture);
    }
    for (CCameraCapture *capture : qAsConst(sharing))
        capture->resetTicks();
    // Only a capture in the sharing list gets frames; marking any other one
    // opened would make its later startCapture refuse.
    if (!sharing.contains(this))
        return;
    QMutexLocker lock(&m_frameMutex);
    m_opened = true;
}

bool CCameraCapture::stopCapture()
{
    qDebug() << "";
    const EntryPtr entry = findEntry(m_name);
    if (!entry) {
        qDebug().noquote() << "cameraName:" << logName() << "not in maplist";
        return false;
    }
    bool wasOpened = false;
    {
        QMutexLocker lock(&m_frameMutex);
        m_frame = QImage();
        m_handOver.clear();
        wasOpened = m_opened;
        m_opened = false;
        m_frameReceived = false;
        m_occupiedShown = false;
    }
    {
        QMutexLocker lock(&entry->mutex);
        if (entry->device && wasOpened)
            disconnect(entry->device, &VyoLiveWebcam::imageReady, this, &CCameraCapture::capture);
    }
    // Nothing queued for a capture that left: it may be deleted next.
    QCoreApplication::removePostedEvents(m_mainContext.get());
    disconnect(m_performanceConnection);
    close();
    return true;
}

bool CCameraCapture::close()
{
    qDebug().noquote() << "camerName [" << logName() << "] closing...... ";
    CameraMap &map = cameraMap();
    VyoLiveWebcam *device = nullptr;
    {
        QMutexLocker mapLock(&map.mutex);
        const auto it = map.entries.find(m_name);
        if (it == map.entries.end()) {
            qDebug().noquote() << "camerName [" << logName() << "] not in maplist... ";
            return false;
        }
        const EntryPtr entry = it->second;
        QMutexLocker lock(&entry->mutex);
        entry->sharing.removeOne(this);
        if (!entry->sharing.isEmpty())
            return true;
        qDebug() << " remove from maplist";
        device = entry->device;
        entry->device = nullptr;
        map.entries.erase(it);
    }
    delete device;
    return true;
}

void CCameraCapture::onFailed()
{
    qInfo() << "onFailed";
    if (isStream())
        emit signalWebCameraError(QStringLiteral("onFailed"));
}

void CCameraCapture::changeChannelOutput(int width, int height)
{
    const EntryPtr entry = findEntry(m_name);
    if (!entry)
        return;
    QMutexLocker lock(&entry->mutex);
    if (entry->device)
        entry->device->changeChannelOutput(width, height);
}
