/*
 * Plays a network address through a QtAV player and decides what the canvas and the outputs get
 * while it runs, fails or waits. startCapture attaches the frame filter and open starts playing;
 * each sendFrame then passes one picture from the filter to the engine. An error or an unrequested
 * stop sets m_notStreaming, which brings up the placeholder as status card, and plans a retry;
 * onStarted undoes both. The placeholder is composed on the main thread and read by others under
 * its mutex.
 */
#include "CWebCamera.h"

#include "AddressText.h"
#include "CVideoFrameFilter.h"
#include "vyoimage/OpenglImageManager.h"
#include "QtAVBackPlayer.h"
#include "SettingsDataManager.h"

#include <QtAV/AVError.h>

#include <QDebug>
#include <QMutexLocker>
#include <QPainter>

#include <algorithm>
#include <limits>

namespace {

constexpr qint64 kWholeStream = std::numeric_limits<qint64>::max();
// A saved address can make the player use network protocols only, never
// read a local file or run a device.
const char *const kNetworkProtocols = "http,https,httpproxy,tcp,tls,udp,rtp,srtp,rtsp,rtsps,rtmp,rtmps,rtmpt,rtmpts,"
                                      "rtmpe,rtmpte,crypto";

} // namespace

CWebCamera::CWebCamera(int sceneId, int channelId, QString address, const unsigned &fps, QObject *parent)
    : m_sceneId(sceneId)
    , m_channelId(channelId)
    , m_fps(fps)
    , m_address(std::move(address))
    , m_player(new QtAVBackPlayer(this))
    , m_filter(new CVideoFrameFilter(this))
{
    Q_UNUSED(parent)
    m_chinese = settingsLanguageIsChinese();
    m_player->setRepeat(0, 0, kWholeStream);
    m_player->setUsePcmPlayer(true);
    m_player->setOptionsForFormat({{QStringLiteral("protocol_whitelist"), QLatin1String(kNetworkProtocols)}});
    connect(m_player, &QtAV::AVPlayer::error, this, &CWebCamera::onError);
    connect(m_player, &QtAV::AVPlayer::started, this, &CWebCamera::onStarted);
    connect(m_player, &QtAV::AVPlayer::stopped, this, &CWebCamera::onStopped);
    m_retryTimer.setSingleShot(true);
    connect(&m_retryTimer, &QTimer::timeout, this, &CWebCamera::retry);
    // Gives the other threads a placeholder before the player has reported anything; m_chinese has
    // to be set by then.
    composePlaceholder();
}

CWebCamera::~CWebCamera()
{
    // The filter is detached and the player stopped before either is deleted, the player first, so
    // no frame can reach a deleted filter.
    stopCapture();
    close();
    delete m_player;
    m_player = nullptr;
    delete m_filter;
    m_filter = nullptr;
}

bool CWebCamera::settingsLanguageIsChinese()
{
    return SettingsDataManager::Instance()->getLanguage() == QLatin1String("zh");
}

QImage CWebCamera::placeholder() const
{
    QMutexLocker lock(&m_placeholderMutex);
    return m_placeholder;
}

void CWebCamera::composePlaceholder()
{
    QImage picture = networkPlaceholder(m_chinese);
    // The note is drawn only while a retry is counted. On a picture 720 high the font is 36 pixels
    // and the band starts at 540 and is 90 high.
    if (m_retrySeconds > 0 && !picture.isNull()) {
        const QString note = m_chinese ? tr("网络摄像头没有响应，%1 秒后重试").arg(m_retrySeconds)
                                       : tr("The camera did not answer; trying again in %1 s").arg(m_retrySeconds);
        QPainter painter(&picture);
        QFont font = painter.font();
        font.setPixelSize(picture.height() / 20);
        painter.setFont(font);
        painter.setPen(QColor(0x4B, 0x66, 0xEB));
        const QRect band(0, picture.height() * 3 / 4, picture.width(), picture.height() / 8);
        painter.drawText(band, Qt::AlignCenter, note);
    }
    // Painting is done on a local picture, so readers wait only for the assignment.
    QMutexLocker lock(&m_placeholderMutex);
    m_placeholder = picture;
}

void CWebCamera::onStarted()
{
    m_notStreaming = false;
    m_retryTimer.stop();
    // A stream that started and fails later begins again with the shortest pause.
    m_nextRetrySeconds = kFirstRetrySeconds;
    m_retrySeconds = 0;
    composePlaceholder();
    emit signalWebCameraStarted();
}

void CWebCamera::onError(const QtAV::AVError &error)
{
    qInfo().noquote() << "url:" << loggableAddress(m_address) << int(error.error()) << error.ffmpegErrorCode()
                      << loggableAddress(error.string());
    m_notStreaming = true;
    m_chinese = settingsLanguageIsChinese();
    planRetry();
    emit signalWebCameraError(error.string());
}

void CWebCamera::onStopped()
{
    // A stop made by close() or retry() is no loss of the stream.
    if (!m_bOpen || m_bStopping)
        return;
    qInfo().noquote() << "network camera" << loggableAddress(m_address) << "stream ended";
    m_notStreaming = true;
    planRetry();
    emit signalWebCameraError(QStringLiteral("the stream ended"));
}

// One try at a time: the errors of one failed try plan one retry.
void CWebCamera::planRetry()
{
    // One failure can raise both an error and a stop. The second finds the timer active and
    // returns before the pause is doubled again.
    if (!m_bOpen || m_retryTimer.isActive())
        return;
    m_retrySeconds = m_nextRetrySeconds;
    // Failures in a row wait 1, 2, 4, 8, 16 and then 30 seconds each.
    m_nextRetrySeconds = std::min(m_nextRetrySeconds * 2, int(kLongestRetrySeconds));
    qInfo().noquote() << "network camera" << loggableAddress(m_address) << "did not answer; trying again in"
                      << m_retrySeconds << "s";
    composePlaceholder();
    m_retryTimer.start(m_retrySeconds * 1000);
}

void CWebCamera::retry()
{
    if (!m_bOpen || !m_player)
        return;
    if (m_player->isPlaying()) {
        // Makes onStopped ignore a signal raised during this stop(); otherwise it would plan
        // another retry while this one is starting.
        m_bStopping = true;
        m_player->stop();
        m_bStopping = false;
    }
    m_player->play(m_address);
}

QImage CWebCamera::takeFrame()
{
    QImage picture;
    if (m_filter)
        m_filter->takeImage(picture);
    const bool framed = picture.width() != 0;
    // While not streaming, the noted size is the placeholder's, even though the engine still
    // receives the last picture.
    setShownSize(framed && !m_notStreaming ? picture.size() : placeholder().size());
    return framed ? picture : cameraPlaceholder();
}

bool CWebCamera::sendFrame()
{
    OpenglImageManager::instance()->sendChannelFrame(m_sceneId, m_channelId, takeFrame(), false, true, false);
    return true;
}

QImage CWebCamera::statusCard() const
{
    return m_notStreaming ? placeholder() : QImage();
}

bool CWebCamera::getImg(QImage &out)
{
    if (m_filter && !m_notStreaming)
        m_filter->getImage(out);
    if (out.width() != 0)
        return true;
    out = placeholder();
    return false;
}

bool CWebCamera::startCapture()
{
    if (!m_player)
        return false;
    m_player->setRepeat(-1, 0, kWholeStream);
    m_player->installFilter(m_filter);
    return true;
}

bool CWebCamera::stopCapture()
{
    if (m_player && m_filter)
        m_player->uninstallFilter(m_filter);
    return true;
}

bool CWebCamera::open()
{
    // Set before play(), because an error raised during that call plans a retry only when m_bOpen
    // is true.
    m_bOpen = true;
    m_player->play(m_address);
    return m_player->isPlaying();
}

bool CWebCamera::close()
{
    // Cleared before the player stops, so that onStopped does not take the stop for a lost stream;
    // stopping the timer drops a retry already planned.
    m_bOpen = false;
    m_retryTimer.stop();
    if (!m_player)
        return true;
    if (m_player->isPlaying())
        m_player->stop();
    return !m_player->isPlaying();
}
