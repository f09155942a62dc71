#pragma once

#include "PcmQueue.h"

#include <QObject>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

class PcmResampler;
class PlaybackHub;
class QAudioOutput;
class QIODevice;
class QTimer;

// Drains an AudioPlayer's queue on the playback thread: into the default sound
// device through Qt Multimedia in push mode, or, without a usable device, into
// nothing at real-time pace.
class AudioOutputWorker : public QObject
{
    Q_OBJECT

public:
    // recordings: where a recorded player's sound goes, as a source that
    // newSource makes (one for each run of it).
    AudioOutputWorker(std::shared_ptr<PcmQueue> queue, PlaybackHub &recordings, std::function<int()> newSource);
    ~AudioOutputWorker() override;

public slots:
    void open(int channels, int bitsPerSample, int sampleRate);
    void close();
    void setHeld(bool held);

signals:
    void ranDry();

private:
    void tick();
    bool openDevice(const PcmQueue::Format &format);
    void dropDevice();
    void tellDeviceHeld();
    qint64 bytesToDrop();
    // Hands what is played to the running recordings; the device plays it
    // aheadUs from now (below 0: it began playing that long ago).
    void record(const QByteArray &sound, qint64 aheadUs);
    // Sound of the run the recordings get now, with the delay its picture
    // told, reached step by step.
    void recordOn(const float *samples, qint64 frames, qint64 aheadUs);
    // A new run of sound (the queue's run) starts: the run before is handed
    // on, the new one is held until its delay is known.
    void startRun(int serial);
    void hold(const float *samples, qint64 frames, qint64 aheadUs);
    // Hands the held run on once a picture told its delay, or once it is
    // kMaxHeldUs behind its playing.
    void releaseHeld(bool now);

    const std::shared_ptr<PcmQueue> m_queue;
    PlaybackHub &m_recordings;
    const std::function<int()> m_newSource;
    int m_source;
    QTimer *m_timer = nullptr;
    QAudioOutput *m_output = nullptr;
    QIODevice *m_device = nullptr;
    PcmQueue::Format m_format;
    // Without a device: paced up to here on the steady clock (ns); the last
    // take emptied the queue.
    qint64 m_pacedUntilNs = 0;
    bool m_ranEmpty = true;
    double m_paceCarryBytes = 0.0;
    std::unique_ptr<PcmResampler> m_recordResampler;
    // How much later than it plays the recorded sound goes now (the queue's
    // delay, reached step by step), and the sound handed to the recordings.
    qint64 m_recordedDelayUs = 0;
    std::vector<float> m_recorded;
    // The run whose sound the recordings get, and the sound of a new one
    // held until its delay is known: each piece with when it played (steady
    // clock, ns).
    struct HeldSound
    {
        std::vector<float> samples;
        qint64 playedAtNs = 0;
    };
    int m_runSerial = 0;
    bool m_holding = false;
    std::deque<HeldSound> m_held;
};
