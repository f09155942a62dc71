/*
 * Cast pictures come in from the shared receiver link through ImageCapture, which scales them to
 * the channel's output and stores the result under m_pictureLock. getImg hands out the stored
 * picture, or a waiting picture in the user's language when there is none. The link m_send is
 * static and shared, while each source keeps its own picture and output size. When a cast ends,
 * onStop clears the picture, cuts the event links and then tells its own receivers; startCapture
 * makes those links again.
 */
#include "CMirrorApple.h"

#include "ScreenMirrorSend.h"
#include "SettingsDataManager.h"
#include "VyoSettings.h"

#include <QDebug>
#include <QMutexLocker>

ScreenMirrorSend *CMirrorApple::m_send = nullptr;

namespace {

// A missing resource still gives a picture to show.
QImage loadWaitingPicture(const char *path)
{
    QImage picture(QString::fromLatin1(path));
    if (!picture.isNull())
        return picture;
    qWarning() << "[CMirrorApple] the waiting picture" << path << "cannot be loaded; a grey picture stands in";
    // getImg returns this picture unscaled, so its size does not follow the channel's output.
    picture = QImage(1280, 720, QImage::Format_RGBA8888);
    picture.fill(QColor(53, 53, 53));
    return picture;
}

// Fill covers the output (larger factor), fit shows it all (smaller one);
// pictures are only ever scaled down.
QImage scaledToOutput(const QImage &picture, int outputWidth, int outputHeight, bool fill)
{
    // The output size is 0 x 0 until the first changeOutput, so earlier pictures are kept at full
    // size. copy() detaches the result from the sender's pixels.
    if (outputWidth <= 0 || outputHeight <= 0)
        return picture.copy();
    // Each factor is capped at 1. A 2000 x 4000 picture for a 1000 x 1000 output gives 0.5 and
    // 0.25: fit takes 0.25 and yields 500 x 1000, fill takes 0.5 and yields 1000 x 2000. With
    // fill, one side already within the output keeps the picture at full size.
    const double widthFactor = outputWidth < picture.width() ? double(outputWidth) / picture.width() : 1.0;
    const double heightFactor = outputHeight < picture.height() ? double(outputHeight) / picture.height() : 1.0;
    const double factor = qMin(1.0, fill ? qMax(widthFactor, heightFactor) : qMin(widthFactor, heightFactor));
    if (factor >= 1.0)
        return picture.copy();
    // At least one pixel per side: a very thin picture would otherwise round to 0, and scaling to
    // 0 gives a null picture.
    const int width = qMax(1, int(picture.width() * factor));
    const int height = qMax(1, int(picture.height() * factor));
    return picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

CMirrorApple::CMirrorApple(int sceneId, int channelId, uint width, uint height, QObject *parent)
    : CFileBase(parent)
{
    Q_UNUSED(width)
    Q_UNUSED(height)
    m_iSceneId = sceneId;
    m_iChannelId = channelId;
    // The link has no parent, so it outlives the source that made it. After releaseServer the next
    // source constructed makes a new one.
    if (!m_send) {
        m_send = new ScreenMirrorSend;
        m_send->startServer();
    }
    connectSignal();
    m_bEnableAirSettings = SettingsDataManager::Instance()->isEnableAirSettings();
}

CMirrorApple::~CMirrorApple() = default;

// Each link is made once, however often this runs.
void CMirrorApple::connectSignal()
{
    if (!m_send)
        return;
    // Qt can recognise a repeated link only for member functions; a lambda in one of these calls
    // would not be held to a single link.
    const auto unique = Qt::UniqueConnection;
    connect(m_send, &ScreenMirrorSend::imageReady, this, &CMirrorApple::ImageCapture, unique);
    connect(m_send, &ScreenMirrorSend::appleConnectError, this, &CMirrorApple::appleConnectError, unique);
    connect(m_send, &ScreenMirrorSend::appleProcessError, this, &CMirrorApple::appleProcessError, unique);
    connect(m_send, &ScreenMirrorSend::onStarted, this, &CMirrorApple::onStarted, unique);
    connect(m_send, &ScreenMirrorSend::onStopped, this, &CMirrorApple::onStop, unique);
    connect(m_send, &ScreenMirrorSend::onServerStarted, this, &CMirrorApple::onServerStarted, unique);
    connect(m_send, &ScreenMirrorSend::castRelayStartError, this, &CMirrorApple::castRelayStartError, unique);
    connect(m_send, &ScreenMirrorSend::onReconnection, this, &CMirrorApple::onReconnection, unique);
}

// The picture and stop links stay: a later cast is still shown.
void CMirrorApple::disableSignal()
{
    if (!m_send)
        return;
    disconnect(m_send, &ScreenMirrorSend::appleConnectError, this, &CMirrorApple::appleConnectError);
    disconnect(m_send, &ScreenMirrorSend::appleProcessError, this, &CMirrorApple::appleProcessError);
    disconnect(m_send, &ScreenMirrorSend::onStarted, this, &CMirrorApple::onStarted);
    disconnect(m_send, &ScreenMirrorSend::onServerStarted, this, &CMirrorApple::onServerStarted);
    disconnect(m_send, &ScreenMirrorSend::castRelayStartError, this, &CMirrorApple::castRelayStartError);
    disconnect(m_send, &ScreenMirrorSend::onReconnection, this, &CMirrorApple::onReconnection);
}

bool CMirrorApple::startCapture()
{
    // Brings back the six event links that disableSignal cut; the receiver program itself is not
    // started here.
    connectSignal();
    return true;
}

bool CMirrorApple::stopCapture()
{
    QMutexLocker lock(&m_pictureLock);
    disableSignal();
    m_picture = QImage();
    return true;
}

// Takes effect with the next picture; the one already stored is not scaled again.
void CMirrorApple::changeOutput(int width, int height, const QRect &visible)
{
    Q_UNUSED(visible)
    m_outputWidth = width;
    m_outputHeight = height;
}

void CMirrorApple::ImageCapture(const QImage &picture)
{
    if (picture.isNull())
        return;
    // Scaled before the lock is taken, so getImg does not wait for the smooth scaling.
    const QImage stored = scaledToOutput(picture, m_outputWidth, m_outputHeight, m_bEnableAirSettings);
    QMutexLocker lock(&m_pictureLock);
    m_picture = stored;
}

void CMirrorApple::onStop()
{
    {
        // The lock ends with this block. QMutex is not recursive, so a receiver of onStopped that
        // called getImg directly would deadlock if it were still held.
        QMutexLocker lock(&m_pictureLock);
        qInfo() << "stop";
        disableSignal();
        m_picture = QImage();
    }
    // Receivers may call back into this source.
    emit onStopped(m_iSceneId, m_iChannelId);
}

QImage CMirrorApple::waitingPicture()
{
    // The language is asked on each call, so a change shows at once, while each of the two
    // pictures is loaded a single time on first use.
    if (VyoSettings::instance(QString())->getTempLang() == QLatin1String("zh")) {
        static const QImage zh = loadWaitingPicture(":/others/images/mirror_zh.png");
        return zh;
    }
    static const QImage en = loadWaitingPicture(":/others/images/mirror_en.png");
    return en;
}

bool CMirrorApple::getImg(QImage &out)
{
    QMutexLocker lock(&m_pictureLock);
    // Flag and picture are settled under one lock, so they describe the same moment.
    m_bSourceError = m_picture.isNull();
    out = m_bSourceError ? waitingPicture() : m_picture;
    return true;
}

QString CMirrorApple::displayName()
{
    return m_send ? m_send->displayName() : QString();
}

bool CMirrorApple::openAudio()
{
    return m_send && m_send->openAudio();
}

void CMirrorApple::closeAudio()
{
    if (m_send)
        m_send->closeAudio();
}

void CMirrorApple::reconnectionAnswer(bool accept)
{
    if (m_send && accept)
        m_send->reconnectionAnswer();
}

void CMirrorApple::releaseServer()
{
    if (!m_send)
        return;
    // Cuts the links to all sources before the deletion. The pointer is then nulled, which the
    // other static calls test before use.
    m_send->disconnect();
    delete m_send;
    m_send = nullptr;
}

void CMirrorApple::restartMirrorApple()
{
    if (m_send)
        m_send->restartServer();
}
