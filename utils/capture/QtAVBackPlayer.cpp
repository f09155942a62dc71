/*
 * Plays media through QtAV and can send the sound by either of two ways: the engine's own output,
 * or the PCM path, where the audio filter passes it to a separate audio player. Playing, pausing,
 * seeking and changing speed each act on the engine and, on the PCM path, also on the filter's
 * switches and queue, so that sound stays in step with the clock. A seek shuts the feed until
 * onSeekFinished opens it again. Still frames come from an extractor made at the first play and
 * arrive through imageExtracted.
 */
#include "QtAVBackPlayer.h"

#include "CVideoFrameFilter.h"
#include "QtAVAudioFilter.h"

#include <AudioPlayer.h>

#include <QtAV/AVClock.h>
#include <QtAV/AudioOutput.h>
#include <QtAV/VideoFrameExtractor.h>
#include <QtAV/VideoRenderer.h>

#include <QDebug>
#include <QTimer>

#include <cmath>

namespace {

constexpr qint64 kInterruptTimeoutMs = 25000;
constexpr qint64 kLoadedInterruptTimeoutMs = 5000;
constexpr qint64 kBufferPackets = 250;
constexpr int kRecoverDelayMs = 1000;
// The largest 32-bit int, so the filter is placed behind any other in the chain.
constexpr int kEndOfFilterChain = 0x7fffffff;

} // namespace

QtAVBackPlayer::QtAVBackPlayer(QObject *parent, const QVariantHash &options)
    : QtAV::AVPlayer(parent)
    , m_pAudioFilter(new QtAVAudioFilter(this))
    , m_pRecoverTimer(new QTimer(this))
{
    Q_UNUSED(options)
    setBufferMode(QtAV::BufferPackets);
    setBufferValue(kBufferPackets);
    setInterruptTimeout(kInterruptTimeoutMs);
    installFilter(m_pAudioFilter, kEndOfFilterChain);
    m_pAudioFilter->setEnabled(true);

    m_pRecoverTimer->setInterval(kRecoverDelayMs);
    m_pRecoverTimer->setSingleShot(true);
    connect(m_pRecoverTimer, &QTimer::timeout, this, &QtAVBackPlayer::recoverTimerCB);
    connect(this, &QtAV::AVPlayer::seekFinished, this, &QtAVBackPlayer::onSeekFinished);

    // Kept so that setUsePcmPlayer(false) can give the output its backends back.
    if (audio())
        m_audioBackends = audio()->backends();
    // No PCM is handed over before the first play.
    m_pAudioFilter->feedEnable(false);
}

// The filter, the timer and the extractor are children of this object and are deleted with it.
QtAVBackPlayer::~QtAVBackPlayer() = default;

void QtAVBackPlayer::play()
{
    if (!isLoaded())
        setInterruptTimeout(kInterruptTimeoutMs);
    if (!m_pFrameExtractor)
        createFrameExtractor();
    QtAV::AVPlayer::play();
    if (!m_bUsePcmPlayer)
        return;
    m_pAudioFilter->feedEnable(true);
    // Empties the queue and marks the next frame to be placed by the clock instead of being played
    // at once.
    m_pAudioFilter->resetOutput();
}

void QtAVBackPlayer::play(const QString &path)
{
    setFile(path);
    play();
}

void QtAVBackPlayer::createFrameExtractor()
{
    m_pFrameExtractor = new QtAV::VideoFrameExtractor(this);
    connect(m_pFrameExtractor, &QtAV::VideoFrameExtractor::frameExtracted, this, &QtAVBackPlayer::onFrameExtracted);
    connect(m_pFrameExtractor, &QtAV::VideoFrameExtractor::error, this, &QtAVBackPlayer::onFrameExtractError);
    m_pFrameExtractor->setSource(file());
    m_pFrameExtractor->setAutoExtract(true);
    m_pFrameExtractor->setAsync(true);
}

void QtAVBackPlayer::setVolume(double volume)
{
    // Remembered on both paths, because setUsePcmPlayer(true) hands this value to the filter.
    m_dVolume = volume;
    if (m_bUsePcmPlayer) {
        m_pAudioFilter->setVolume(float(volume));
        return;
    }
    if (audio())
        audio()->setVolume(volume);
}

void QtAVBackPlayer::pause(bool p)
{
    // The engine counts a paused player as playing.
    if (!isPlaying())
        return;
    QtAV::AVPlayer::pause(p);
    if (!m_bUsePcmPlayer)
        return;
    // Without this, sound already queued would play on after the picture stopped. It also has the
    // first frame after resuming aligned to the clock.
    if (p)
        m_pAudioFilter->resetOutput();
    m_pAudioFilter->setPaused(p);
}

void QtAVBackPlayer::setUsePcmPlayer(bool usePcmPlayer)
{
    m_bUsePcmPlayer = usePcmPlayer;
    if (audio())
        audio()->setMute(usePcmPlayer);
    if (usePcmPlayer)
        m_pAudioFilter->setVolume(float(m_dVolume));
    else if (audio())
        audio()->setBackends(m_audioBackends);
    m_pAudioFilter->setUsePcm(usePcmPlayer);
}

void QtAVBackPlayer::setPcmRecorded(bool recorded)
{
    if (AudioPlayer *player = m_pAudioFilter->audioPlayer())
        player->setRecorded(recorded);
}

void QtAVBackPlayer::setPictureLagUs(qint64 lagUs, qint64 dueUs)
{
    if (AudioPlayer *player = m_pAudioFilter->audioPlayer())
        player->setRecordedDelayUs(lagUs, dueUs);
}

void QtAVBackPlayer::setAudioPlaySpeed(float speed)
{
    // NaN, infinity, zero and negative values stop here: the speed becomes the clock's, and the
    // filter divides by that when it works out a frame's lead.
    if (!std::isfinite(speed) || speed <= 0.0f) {
        qWarning() << "QtAVBackPlayer: invalid play speed" << speed << "ignored";
        return;
    }
    m_fSpeed = speed;
    setSpeedPlaying(speed);
}

void QtAVBackPlayer::setSpeedPlaying(double speed)
{
    // The tempo filter and the clock must change together. At 1.5, 30 s of media last 20 s in
    // both; with only one changed, sound and picture would drift apart. The reset below drops
    // sound queued at the old tempo.
    m_pAudioFilter->setOptions(QStringLiteral("atempo=%1").arg(speed));
    if (masterClock())
        masterClock()->setSpeed(speed);
    if (m_bUsePcmPlayer)
        m_pAudioFilter->resetOutput();
}

void QtAVBackPlayer::setRepeat(int times, qint64 start, qint64 end)
{
    QtAV::AVPlayer::setRepeat(times);
    // Zero repeats lifts the limits: start and end are ignored and the whole file plays.
    if (times == 0) {
        setTimeRange(0, std::numeric_limits<qint64>::max());
        return;
    }
    setStartPosition(start);
    setStopPosition(end);
}

void QtAVBackPlayer::getImageByPosition(qint64 msec)
{
    // Before the first play there is no extractor, and the request is dropped.
    if (m_pFrameExtractor)
        m_pFrameExtractor->setPosition(msec);
}

void QtAVBackPlayer::seek(qint64 pos)
{
    if (m_bUsePcmPlayer) {
        m_pAudioFilter->holdOutput();
        // Frames decoded while the seek runs are not handed over; onSeekFinished must follow, or
        // the PCM path stays silent.
        m_pAudioFilter->feedEnable(false);
    }
    QtAV::AVPlayer::seek(pos);
}

QtAVAudioFilter *QtAVBackPlayer::getAudioFilter()
{
    return m_pAudioFilter;
}

void QtAVBackPlayer::enableAudio(bool enable)
{
    Q_UNUSED(enable)
}

bool QtAVBackPlayer::isAudioEnable() const
{
    return m_pAudioFilter != nullptr;
}

QString QtAVBackPlayer::formatTime(qint64 ms)
{
    if (ms <= 0)
        return QStringLiteral("0:00");
    const qint64 totalSeconds = ms / 1000;
    const qint64 minutes = totalSeconds / 60;
    qint64 seconds = totalSeconds % 60;
    if (minutes == 0 && seconds == 0)
        seconds = 1;
    // Seconds are padded to two digits and minutes run on past an hour: 3725000 ms is 3725 s,
    // shown as 62:05.
    return QStringLiteral("%1:%2").arg(minutes).arg(seconds, 2, 10, QLatin1Char('0'));
}

float QtAVBackPlayer::getPcmVolume(int percent) const
{
    // 50 gives 1.0 and 60 gives 1.2, which the filter then boosts to 2.0.
    return float(percent * 0.01 * 2);
}

QWidget *QtAVBackPlayer::widget() const
{
    return renderer() ? renderer()->widget() : nullptr;
}

void QtAVBackPlayer::onError(const QtAV::AVError &error)
{
    qWarning() << "QtAVBackPlayer error" << error.error() << error.ffmpegErrorString();
    if (!isLoaded())
        m_pRecoverTimer->start();
}

void QtAVBackPlayer::recoverTimerCB()
{
    // A load that succeeded during the delay is left alone.
    if (!isLoaded())
        load();
}

void QtAVBackPlayer::onLoaded()
{
    setInterruptTimeout(kLoadedInterruptTimeoutMs);
}

void QtAVBackPlayer::onStarted()
{
    if (masterClock() && std::abs(masterClock()->speed() - m_fSpeed) > 1e-6)
        setSpeedPlaying(m_fSpeed);
}

void QtAVBackPlayer::onFrameExtracted(const QtAV::VideoFrame &frame)
{
    QImage image = QtAV::VideoFrame::createPicture(frame.size());
    if (image.isNull() || !frame.convAVFrameToQImageRGB(image.width(), image.height(), image)) {
        qInfo() << "QtAVBackPlayer extract frame failed.";
        return;
    }
    emit imageExtracted(image);
}

void QtAVBackPlayer::onFrameExtractError()
{
    qInfo() << "QtAVBackPlayer extract frame failed.";
}

void QtAVBackPlayer::onSeekFinished(qint64 position)
{
    Q_UNUSED(position)
    if (!m_bUsePcmPlayer)
        return;
    m_pAudioFilter->feedEnable(true);
    m_pAudioFilter->releaseOutput();
    // Drops sound queued before the seek and has the next frame placed by the clock at the new
    // position.
    m_pAudioFilter->resetOutput();
}
