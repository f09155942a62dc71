#include "AudioPlayer.h"

#include "AudioOutputWorker.h"
#include "EngineContext.h"
#include "MicrophoneInput.h"
#include "MirroringAudio.h"
#include "PcmQueue.h"
#include "VyoExternalMediaManager.h"

#include <QDebug>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QSet>
#include <QThread>

#include <cmath>

namespace {

// Every player alive, for closeAllOutputs().
struct LivePlayers
{
    QMutex mutex;
    QSet<AudioPlayer *> players;
};

LivePlayers &livePlayers()
{
    static LivePlayers live;
    return live;
}

constexpr int kMicrophonePlayerType = 0;
constexpr int kMirroringPlayerType = 6;

QPointer<AudioPlayer> &mirroringPlayer()
{
    static QPointer<AudioPlayer> player;
    return player;
}

} // namespace

AudioPlayer::AudioPlayer(QObject *parent)
    : QObject(parent)
    , m_queue(std::make_shared<PcmQueue>())
{
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("AudioPlayer"));
    EngineContext &engine = VyoExternalMediaManager::instance()->engine();
    m_worker = new AudioOutputWorker(m_queue, engine.playback(), [&engine] { return engine.newPlaybackSource(); });
    m_worker->moveToThread(m_thread);
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_worker, &AudioOutputWorker::ranDry, this, &AudioPlayer::pcmQueueEmpty, Qt::DirectConnection);
    m_thread->start();
    LivePlayers &live = livePlayers();
    QMutexLocker lock(&live.mutex);
    live.players.insert(this);
}

AudioPlayer::~AudioPlayer()
{
    m_microphone.reset();
    {
        LivePlayers &live = livePlayers();
        QMutexLocker lock(&live.mutex);
        live.players.remove(this);
    }
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
}

void AudioPlayer::setUserInfo(const QString &userId, int sceneId, int channelId)
{
    m_queue->setUserInfo(userId, sceneId, channelId);
}

int AudioPlayer::openOutput()
{
    const bool wasOpen = m_queue->isOpen();
    m_queue->setOpen(true);
    // Reopening after closeOutput() plays the format set before.
    if (!wasOpen && m_queue->format().isValid())
        startOutput();
    return 0;
}

void AudioPlayer::closeOutput()
{
    m_queue->setOpen(false);
    QMetaObject::invokeMethod(m_worker, &AudioOutputWorker::close);
}

void AudioPlayer::setPcmFormat(quint8 channels, quint8 bitsPerSample, int sampleRate)
{
    const PcmQueue::Format format{channels, bitsPerSample, sampleRate};
    if (!format.isValid()) {
        qWarning().noquote() << m_queue->logPrefix() << "cannot play" << channels << "channels of" << bitsPerSample
                             << "bits at" << sampleRate << "Hz";
        return;
    }
    const bool wasOpen = m_queue->isOpen();
    if (!m_queue->setFormat(format) && wasOpen)
        return;
    qInfo().noquote() << m_queue->logPrefix() << "playing" << channels << "channels of" << bitsPerSample
                      << "bits at" << sampleRate << "Hz";
    startOutput();
}

void AudioPlayer::writePcm(const char *data, int sampleFrames)
{
    m_queue->append(data, sampleFrames);
}

void AudioPlayer::setVolume(float gain)
{
    if (!std::isfinite(gain) || gain < 0.0f) {
        qWarning().noquote() << m_queue->logPrefix() << "gain" << gain << "is not usable; muting";
        m_queue->setGain(0.0f);
        return;
    }
    m_queue->setGain(gain);
}

void AudioPlayer::reset()
{
    m_queue->reset();
}

void AudioPlayer::hold()
{
    m_queue->setHeld(true);
    QMetaObject::invokeMethod(m_worker, [worker = m_worker] { worker->setHeld(true); });
}

void AudioPlayer::release()
{
    m_queue->setHeld(false);
    QMetaObject::invokeMethod(m_worker, [worker = m_worker] { worker->setHeld(false); });
}

void AudioPlayer::setRecorded(bool recorded)
{
    m_queue->setRecorded(recorded);
}

void AudioPlayer::setRecordedDelayUs(qint64 delayUs, qint64 pictureDueUs)
{
    m_queue->setRecordedDelayUs(delayUs, pictureDueUs);
}

void AudioPlayer::startRecordedRun(qint64 mediaUs)
{
    m_queue->startRecordedRun(mediaUs);
}

bool AudioPlayer::isRecorded() const
{
    return m_queue->isRecorded();
}

int AudioPlayer::channels() const
{
    return m_queue->format().channels;
}

int AudioPlayer::bitsPerSample() const
{
    return m_queue->format().bitsPerSample;
}

int AudioPlayer::sampleRate() const
{
    return m_queue->format().sampleRate;
}

float AudioPlayer::volume() const
{
    return m_queue->gain();
}

qint64 AudioPlayer::framesWritten() const
{
    return m_queue->framesWritten();
}

qint64 AudioPlayer::framesQueued() const
{
    return m_queue->framesQueued();
}

qint64 AudioPlayer::framesPlayed() const
{
    return m_queue->framesTaken();
}

bool AudioPlayer::isHeld() const
{
    return m_queue->isHeld();
}

int AudioPlayer::resetCount() const
{
    return m_queue->resetCount();
}

QList<float> AudioPlayer::volumeHistory() const
{
    return m_queue->gainHistory();
}

int AudioPlayer::closeAllOutputs()
{
    LivePlayers &live = livePlayers();
    QMutexLocker lock(&live.mutex);
    for (AudioPlayer *player : qAsConst(live.players))
        player->closeOutput();
    return live.players.size();
}

void AudioPlayer::makeMicrophone()
{
    MicrophoneInput::Events events;
    events.ready = [this] { emit micphoneReady(); };
    events.level = [this](float level) { emit volumeChanged(level); };
    events.captureLost = [this] { emit aCaptureExcept(); };
    m_microphone = std::make_unique<MicrophoneInput>(VyoExternalMediaManager::instance()->engine(), std::move(events));
}

int AudioPlayer::open_audio(const QString &deviceId, int, int)
{
    if (!m_microphone) {
        qWarning() << "AudioPlayer: open_audio on a player that is not a microphone";
        return -1;
    }
    return m_microphone->open(deviceId);
}

void AudioPlayer::close_audio()
{
    if (m_microphone)
        m_microphone->close();
}

int AudioPlayer::set_mic_volume(float volume)
{
    return m_microphone ? m_microphone->setVolume(volume) : -1;
}

void AudioPlayer::set_noise_suppression(bool on)
{
    if (m_microphone)
        m_microphone->setNoiseSuppression(on);
}

void AudioPlayer::set_agc(bool on)
{
    if (m_microphone)
        m_microphone->setAutomaticGain(on);
}

bool AudioPlayer::is_agc_enabled() const
{
    return m_microphone && m_microphone->automaticGain();
}

void AudioPlayer::start_volume_notify()
{
    if (m_microphone)
        m_microphone->setLevelNotify(true);
}

void AudioPlayer::stop_volume_notify()
{
    if (m_microphone)
        m_microphone->setLevelNotify(false);
}

void AudioPlayer::startOutput()
{
    const PcmQueue::Format format = m_queue->format();
    QMetaObject::invokeMethod(m_worker, [worker = m_worker, format] {
        worker->open(format.channels, format.bitsPerSample, format.sampleRate);
    });
}

AudioPlayer *CreateAudioPlayer(int type, const QString &text, double rate, const char *extra, int flags, bool a, bool b)
{
    Q_UNUSED(text)
    Q_UNUSED(rate)
    Q_UNUSED(extra)
    Q_UNUSED(flags)
    Q_UNUSED(a)
    Q_UNUSED(b)
    if (type != kMicrophonePlayerType && type != 4 && type != kMirroringPlayerType) {
        qWarning() << "CreateAudioPlayer: no audio player of type" << type;
        return nullptr;
    }
    auto *player = new AudioPlayer;
    if (type == kMicrophonePlayerType)
        player->makeMicrophone();
    if (type == kMirroringPlayerType)
        mirroringPlayer() = player;
    return player;
}

AudioPlayer *mirroringAudioPlayer()
{
    return mirroringPlayer().data();
}

void DeleleAudioPlayer(AudioPlayer *player)
{
    delete player;
}
