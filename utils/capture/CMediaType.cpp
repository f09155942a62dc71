#include "CMediaType.h"

#include "AddressText.h"
#include "CVideoFrameFilter.h"
#include "FrameHandOver.h"
#include "QtAVBackPlayer.h"
#include "VyoSettings.h"

#include <QtAV/AVClock.h>
#include <QtAV/QtAVTypes.h>
#include <QtAV/Statistics.h>

#include <QDebug>
#include <QFileInfo>
#include <QMutexLocker>
#include <QVariantMap>

#include <cmath>
#include <limits>

namespace {

constexpr qint64 kSeekTolerance = 100;
constexpr qint64 kEndMargin = 110;
constexpr int kLastFilterIndex = 2147483647;

// The libav graph that turns a picture stored rotated upright; the degrees are
// clockwise. Empty when no turn is needed.
QString rotationFilter(int degrees)
{
    switch (((degrees % 360) + 360) % 360) {
    case 90:
        return QStringLiteral("transpose=clock");
    case 180:
        return QStringLiteral("hflip,vflip");
    case 270:
        return QStringLiteral("transpose=cclock");
    default:
        return QString();
    }
}

QImage loadWaitingImage()
{
    const bool chinese = VyoSettings::instance(QString())->getTempLang() == QLatin1String("zh");
    const QString path = chinese ? QStringLiteral(":/others/images/video_zh.png")
                                 : QStringLiteral(":/others/images/video_en.png");
    QImage image(path);
    if (image.isNull())
        qWarning() << "CMediaType: waiting picture" << path << "does not load";
    return image.convertToFormat(QImage::Format_RGB888);
}

} // namespace

CMediaType::CMediaType(int sceneId, int channelId, const QString &file, QObject *parent)
    : CFileBase(parent)
{
    qInfo() << "CMediaType::CMediaType";
    m_iSceneId = sceneId;
    m_iChannelId = channelId;
    m_pPlayer = new QtAVBackPlayer(this, QVariantHash());
    m_pVideoFilter = new CVideoFrameFilter(this);
    m_pPlayer->setOptionsForFormat({{QStringLiteral("stimeout"), QStringLiteral("1000")},
                                    {QStringLiteral("multiple_request"), 1},
                                    {QStringLiteral("read_ahead_limit"), 65536}});
    m_strFile = file;
    qRegisterMetaType<QtAV::AVError>("AVError");
    qRegisterMetaType<QRect>("QRect");
    qRegisterMetaType<QtAV::MediaStatus>("MediaStatus");

    connect(m_pPlayer, &QtAV::AVPlayer::error, this, &CMediaType::onError);
    connect(m_pPlayer, &QtAV::AVPlayer::loaded, this, &CMediaType::onLoaded);
    connect(m_pPlayer, &QtAV::AVPlayer::internalVideoTracksChanged, this, &CMediaType::onInternalVideoTracksChanged);
    connect(m_pPlayer, &QtAV::AVPlayer::stopped, this, &CMediaType::onStoped);
    connect(m_pPlayer, &QtAV::AVPlayer::paused, this, &CMediaType::Paused);
    connect(m_pPlayer, &QtAV::AVPlayer::positionChanged, this, &CMediaType::slotPositionChanged);
    connect(m_pPlayer, &QtAV::AVPlayer::started, this, &CMediaType::Started);
    connect(m_pPlayer, &QtAV::AVPlayer::durationChanged, this, &CMediaType::onDurationChaned);
    connect(m_pPlayer, &QtAV::AVPlayer::seekFinished, this, &CMediaType::onSeekFinished);
    connect(m_pPlayer, &QtAVBackPlayer::imageExtracted, this, &CMediaType::slotImageExtract);
    connect(m_pPlayer, &QtAV::AVPlayer::mediaStatusChanged, this, &CMediaType::onMediaStatusChanged);

    m_pPlayer->setFile(m_strFile);
    m_pPlayer->setUsePcmPlayer(true);
    // The canvas tick takes the pictures: the sound starts with the first on show.
    CVideoFrameFilter *filter = m_pVideoFilter;
    m_pPlayer->setFirstPictureShown([filter](qreal seconds) { return !filter->awaitsTick(seconds); });
}

CMediaType::~CMediaType()
{
    qInfo() << "CMediaType::~CMediaType";
    close();
    // The player goes first: its video thread may still be inside the filter.
    delete m_pPlayer;
    m_pPlayer = nullptr;
    delete m_pVideoFilter;
    m_pVideoFilter = nullptr;
}

bool CMediaType::open()
{
    qInfo() << "CMediaType::open";
    if (!m_pPlayer)
        return false;
    m_pPlayer->installFilter(m_pVideoFilter, kLastFilterIndex);
    return true;
}

bool CMediaType::play()
{
    m_pPlayer->play();
    return m_pPlayer->isPlaying();
}

bool CMediaType::pause(bool paused)
{
    qInfo() << "CMediaType::pause";
    m_pPlayer->pause(paused);
    return m_pPlayer->isPaused();
}

bool CMediaType::stop()
{
    qInfo() << "CMediaType::stop";
    if (m_pPlayer->isPlaying() || m_pPlayer->isPaused())
        m_pPlayer->stop();
    m_pPlayer->disconnect();
    return !m_pPlayer->isPlaying();
}

bool CMediaType::close()
{
    qInfo() << "CMediaType::close";
    stop();
    m_pPlayer->uninstallFilter(m_pVideoFilter);
    return true;
}

bool CMediaType::setPosition(qint64 ms)
{
    qInfo() << "CMediaType::setPosition" << ms;
    if (ms < 0) {
        qWarning() << "CMediaType: negative position" << ms << "refused";
        return false;
    }
    if (qAbs(ms - m_pPlayer->position()) <= kSeekTolerance)
        return false;
    qint64 target = ms;
    if (m_i64Duration > kEndMargin && m_i64Duration - ms < kEndMargin)
        target = m_i64Duration - kEndMargin;
    qInfo() << "CMediaType: seeking to" << target;
    m_pPlayer->seek(target);
    return true;
}

qint64 CMediaType::getPosition()
{
    return m_pPlayer->position();
}

qint64 CMediaType::getDuration()
{
    return m_i64Duration;
}

bool CMediaType::isPlaying()
{
    return m_pPlayer->isPlaying();
}

bool CMediaType::isPaused()
{
    return m_pPlayer->isPaused();
}

void CMediaType::repeat(bool on)
{
    m_pPlayer->setRepeat(on ? -1 : 0, 0, std::numeric_limits<qint64>::max());
}

void CMediaType::setSpeed(double speed)
{
    m_pPlayer->setAudioPlaySpeed(float(speed));
}

void CMediaType::setVolume(double volume)
{
    m_pPlayer->setVolume(volume);
}

bool CMediaType::setReplaceImg(QString path)
{
    if (!QFileInfo::exists(path)) {
        qWarning() << "CMediaType: replace picture" << path << "does not exist";
        return false;
    }
    const QImage loaded(path);
    const QImage converted = loaded.isNull() ? QImage() : loaded.convertToFormat(QImage::Format_RGB888);
    {
        QMutexLocker locker(&m_replaceLock);
        m_imgReplace = converted;
    }
    if (converted.isNull()) {
        qWarning() << "CMediaType: replace picture" << path << "does not load";
        return false;
    }
    return true;
}

void CMediaType::getImageByPosition(qint64 ms)
{
    m_pPlayer->getImageByPosition(ms);
}

void CMediaType::setRenderer(QtAV::VideoRenderer *renderer)
{
    if (!renderer)
        return;
    m_pPlayer->setRenderer(renderer);
    m_pPlayer->uninstallFilter(m_pVideoFilter);
}

QtAVBackPlayer *CMediaType::getPlayer()
{
    return m_pPlayer;
}

QImage CMediaType::replaceImage() const
{
    QMutexLocker locker(&m_replaceLock);
    return m_imgReplace;
}

QImage CMediaType::waitingImage()
{
    static const QImage waiting = loadWaitingImage();
    return waiting;
}

bool CMediaType::getImg(QImage &out)
{
    return readImg(out, false);
}

bool CMediaType::takeImg(QImage &out)
{
    return readImg(out, true);
}

qreal CMediaType::readerClock() const
{
    // Half a frame at 30 frames a second: a tick takes the frame nearest to
    // its time rather than the last one already due.
    constexpr qreal kLeewaySeconds = 0.017;
    return m_pPlayer->masterClock()->value() + kLeewaySeconds;
}

void CMediaType::notePictureTaken(qint64 dueUs)
{
    const QtAV::AVClock *clock = m_pPlayer->masterClock();
    const qint64 clockUs = qint64(std::llround(clock->value() * 1e6));
    m_pPlayer->setPictureLagUs(m_pictureLag.taken(dueUs, clockUs, clock->speed()), dueUs);
}

bool CMediaType::readImg(QImage &out, bool take)
{
    out = replaceImage();
    if (out.width() != 0)
        return true;
    if (take) {
        qint64 dueUs = FrameHandOver::kAnyTime;
        if (m_pVideoFilter->takeImage(out, readerClock(), &dueUs) && dueUs != FrameHandOver::kAnyTime)
            notePictureTaken(dueUs);
    } else
        m_pVideoFilter->getImage(out);
    if (out.width() != 0)
        return true;
    out = waitingImage();
    return false;
}

QRect CMediaType::getImgRect()
{
    const QtAV::Statistics statistics = m_pPlayer->statistics();
    return QRect(0, 0, statistics.video_only.width, statistics.video_only.height);
}

void CMediaType::changeOutput(int width, int height, const QRect &visible)
{
    Q_UNUSED(visible)
    m_pVideoFilter->setOutputLimit(width, height);
}

void CMediaType::slotPositionChanged(qint64 ms)
{
    if (m_pPlayer->isPaused())
        return;
    emit PositionChanged(ms);
}

void CMediaType::onError(const QtAV::AVError &error)
{
    qInfo().noquote() << "url:" << loggableAddress(m_strFile) << "  opened error";
    emit Error(error);
}

void CMediaType::onLoaded()
{
    m_i64Duration = m_pPlayer->duration();
    emit ChangeRect(getImgRect());
    emit Loaded();
}

void CMediaType::onStoped()
{
    emit Stopped();
}

void CMediaType::onDurationChaned(qint64 ms)
{
    emit DurationChanged(ms);
}

void CMediaType::onInternalVideoTracksChanged(const QVariantList &tracks)
{
    for (const QVariant &track : tracks) {
        const QVariantMap values = track.toMap();
        if (!values.contains(QStringLiteral("rotate")))
            continue;
        const QString filter = rotationFilter(values.value(QStringLiteral("rotate")).toInt());
        if (filter.isEmpty())
            continue;
        m_pVideoFilter->setUseLibavFilter(true);
        m_pVideoFilter->setOptions(filter);
    }
}

void CMediaType::slotImageExtract(const QImage &image)
{
    m_pVideoFilter->setExtractedImage(image);
    emit ImageExtract(image);
}

void CMediaType::onSeekFinished(qint64 ms)
{
    emit SeekFinished(ms);
}

void CMediaType::onMediaStatusChanged()
{
    qInfo() << "CMediaType::onMediaStatusChanged" << "----------------------";
    emit CustomMediaStatusChanged();
}
