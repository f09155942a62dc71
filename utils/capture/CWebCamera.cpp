#include "CWebCamera.h"

#include "AddressText.h"
#include "CVideoFrameFilter.h"
#include "vyoimage/OpenglImageManager.h"
#include "QtAVBackPlayer.h"
#include "SettingsDataManager.h"

#include <QtAV/AVError.h>

#include <QDebug>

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
}

CWebCamera::~CWebCamera()
{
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
    return networkPlaceholder(m_chinese);
}

void CWebCamera::onStarted()
{
    m_notStreaming = false;
    emit signalWebCameraStarted();
}

void CWebCamera::onError(const QtAV::AVError &error)
{
    qInfo().noquote() << "url:" << loggableAddress(m_address) << int(error.error()) << error.ffmpegErrorCode()
                      << loggableAddress(error.string());
    m_notStreaming = true;
    m_chinese = settingsLanguageIsChinese();
    emit signalWebCameraError(error.string());
}

bool CWebCamera::sendFrame()
{
    QImage picture;
    getImg(picture);
    if (picture.width() == 0 || m_notStreaming)
        picture = placeholder();
    OpenglImageManager::instance()->sendChannelFrame(m_sceneId, m_channelId, picture, false, true, false);
    return true;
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
    m_player->play(m_address);
    return m_player->isPlaying();
}

bool CWebCamera::close()
{
    if (!m_player)
        return true;
    if (m_player->isPlaying())
        m_player->stop();
    return !m_player->isPlaying();
}
