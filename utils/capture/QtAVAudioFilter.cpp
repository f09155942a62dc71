#include "QtAVAudioFilter.h"

#include <AudioPlayer.h>

#include <QtAV/AVClock.h>
#include <QtAV/AVPlayer.h>
#include <QtAV/AudioFormat.h>
#include <QtAV/AudioFrame.h>
#include <QtAV/Statistics.h>

#include <QDebug>
#include <QTime>

#include <algorithm>
#include <cmath>

namespace {

// The engine's audio player for decoded media sound.
constexpr int kMediaAudioPlayerType = 4;
// More silence than the player's lead means a clock the sound does not follow.
constexpr qreal kMaxLeadSeconds = 0.5;
// Sound that starts this much before the sound before ended came after a wrap.
constexpr qreal kJumpSeconds = 0.1;
// Queued sound that plays this much after its time is off its picture.
constexpr qreal kMaxBacklogSeconds = 0.04;

float boostedGain(float gain)
{
    return gain > 1.0f ? 1.0f + (gain - 1.0f) * 5.0f : gain;
}

} // namespace

QtAVAudioFilter::QtAVAudioFilter(QObject *parent)
    : QtAV::LibAVFilterAudio(parent)
    , m_pAudioPlayer(CreateAudioPlayer(kMediaAudioPlayerType, QString(), 1.0, nullptr, 0, false, false))
{
    if (auto *player = qobject_cast<QtAV::AVPlayer *>(parent))
        m_clock = player->masterClock();
    if (!m_pAudioPlayer) {
        qWarning() << "QtAVAudioFilter: no audio player, PCM sound is dropped";
        return;
    }
    connect(m_pAudioPlayer, &AudioPlayer::pcmQueueEmpty, this, &QtAVAudioFilter::slotPause);
}

QtAVAudioFilter::~QtAVAudioFilter()
{
    // When the player itself is being destroyed the cast fails: it is no
    // longer an AVPlayer, and its decoding threads were joined by then.
    if (auto *player = qobject_cast<QtAV::AVPlayer *>(parent()))
        player->uninstallFilter(this);
    if (m_pAudioPlayer)
        DeleleAudioPlayer(m_pAudioPlayer);
}

void QtAVAudioFilter::process(QtAV::Statistics *statistics, QtAV::AudioFrame *frame)
{
    if (!isEnabled() || m_bPaused || !frame)
        return;
    QtAV::LibAVFilterAudio::process(statistics, frame);
    if (statistics)
        emit positionChanged(QTime(0, 0).msecsTo(statistics->audio.current_time));
    if (!m_bUsePcm)
        return;
    handOver(*frame);
}

void QtAVAudioFilter::handOver(const QtAV::AudioFrame &frame)
{
    // The tempo graph may hold the frame back while it buffers.
    if (!m_pAudioPlayer || !frame.isValid() || frame.samplesPerChannel() <= 0)
        return;
    QtAV::AudioFormat format = frame.format();
    format.setChannelLayout(QtAV::AudioFormat::ChannelLayout_Center);
    format.setChannels(1);
    format.setSampleFormat(QtAV::AudioFormat::SampleFormat_Signed16);
    const QtAV::AudioFrame pcm = frame.to(format);
    const int bytesPerFrame = pcm.format().bytesPerFrame();
    if (!pcm.isValid() || bytesPerFrame <= 0) {
        if (!m_conversionFailureLogged)
            qWarning() << "QtAVAudioFilter: audio frame could not be converted to 16-bit PCM, dropped";
        m_conversionFailureLogged = true;
        return;
    }
    if (!m_bFormatSent.exchange(true)) {
        const QtAV::AudioFormat sent = pcm.format();
        m_pAudioPlayer->setPcmFormat(quint8(sent.channels()), quint8(sent.sampleSize() * 8), sent.sampleRate());
        m_pAudioPlayer->setVolume(m_fVolume);
    }
    if (!m_bFeedEnabled)
        return;
    const QByteArray data = pcm.data();
    const int rate = pcm.format().sampleRate();
    const qreal startsAt = frame.timestamp();
    // A wrap starts the file's sound again behind what the player still
    // holds of the pass before: it is put at its time as after a reset.
    const bool wrapped = m_nextSeconds >= 0 && startsAt < m_nextSeconds - kJumpSeconds;
    const qreal speed = m_clock ? m_clock->speed() : 1.0;
    m_nextSeconds = rate > 0 ? startsAt + qreal(data.size() / bytesPerFrame) / rate * speed : -1;
    int from = 0;
    if (!wrapped)
        dropBacklog(frame, rate);
    if (m_bAlignNext.exchange(false) || wrapped) {
        // Its pictures may be shown with another lag than those before.
        m_pAudioPlayer->startRecordedRun(qint64(std::llround(startsAt * 1e6)));
        const int lead = leadSamples(frame, rate);
        if (lead > 0)
            m_pAudioPlayer->writePcm(QByteArray(lead * bytesPerFrame, '\0').constData(), lead);
        // Sound that came after its time starts where the clock stands: it
        // would play late, off its picture, all along.
        const int count = data.size() / bytesPerFrame;
        from = std::min(-std::min(lead, 0), count);
        if (from == count) {
            m_bAlignNext = true;
            return;
        }
    }
    m_pAudioPlayer->writePcm(data.constData() + from * bytesPerFrame, data.size() / bytesPerFrame - from);
}

// A device that took its time to play (the sound server busy at the
// studio's start) leaves a backlog in the queue: everything after it would
// play that much late, for good. It goes, and the sound starts again at its
// time.
void QtAVAudioFilter::dropBacklog(const QtAV::AudioFrame &frame, int sampleRate)
{
    if (m_bAlignNext)
        return;
    const bool backlog = leadSamples(frame, sampleRate) < -kMaxBacklogSeconds * sampleRate;
    // Told once a stall: the device may stand a while yet.
    if (backlog && !m_backlogged)
        qInfo() << "QtAVAudioFilter:" << m_pAudioPlayer->framesQueued()
                << "frames of sound queued past their time; they go";
    m_backlogged = backlog;
    if (!backlog)
        return;
    m_pAudioPlayer->reset();
    m_bAlignNext = true;
}

int QtAVAudioFilter::leadSamples(const QtAV::AudioFrame &frame, int sampleRate) const
{
    // A clock no media time anchored yet places nothing: no file plays.
    if (!m_clock || !m_clock->isSet() || m_clock->isPaused() || sampleRate <= 0)
        return 0;
    const qreal queued = qreal(m_pAudioPlayer->framesQueued()) / sampleRate;
    const qreal lead = (frame.timestamp() - m_clock->value()) / m_clock->speed() - queued;
    return int(std::lround(qBound<qreal>(-kMaxLeadSeconds, lead, kMaxLeadSeconds) * sampleRate));
}

void QtAVAudioFilter::feedEnable(bool enable)
{
    m_bFeedEnabled = enable;
    qInfo() << "QtAVAudioFilter PCM feed" << (enable ? "Enable" : "Disable");
}

void QtAVAudioFilter::setVolume(float gain)
{
    if (!(gain >= 0.0f)) {
        qWarning() << "QtAVAudioFilter: invalid gain" << gain << "- silenced";
        gain = 0.0f;
    }
    m_fVolume = gain;
    if (m_pAudioPlayer)
        m_pAudioPlayer->setVolume(boostedGain(gain));
}

void QtAVAudioFilter::setUsePcm(bool use)
{
    m_bUsePcm = use;
}

void QtAVAudioFilter::setPaused(bool paused)
{
    m_bPaused = paused;
}

void QtAVAudioFilter::resetOutput()
{
    m_bAlignNext = true;
    if (m_pAudioPlayer)
        m_pAudioPlayer->reset();
}

void QtAVAudioFilter::holdOutput()
{
    if (m_pAudioPlayer)
        m_pAudioPlayer->hold();
}

void QtAVAudioFilter::releaseOutput()
{
    if (m_pAudioPlayer)
        m_pAudioPlayer->release();
}

AudioPlayer *QtAVAudioFilter::audioPlayer() const
{
    return m_pAudioPlayer;
}

void QtAVAudioFilter::slotPause()
{
    emit pcmQueueEmpty();
}
