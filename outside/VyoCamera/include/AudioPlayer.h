#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class AudioOutputWorker;
class MicrophoneInput;
class PcmQueue;
class QThread;

// Plays interleaved PCM pushed by a decoder. The format and the data come from
// the decoding thread, everything else from the owner's thread; all of it is
// locked inside. Sound goes out through Qt Multimedia on a playback thread of
// the player's own; without a sound device the data is still taken, counted
// and dropped at real-time pace, so callers pace the same either way.
class AudioPlayer : public QObject
{
    Q_OBJECT

public:
    explicit AudioPlayer(QObject *parent = nullptr);
    ~AudioPlayer() override;

    void setUserInfo(const QString &userId, int sceneId, int channelId);
    // 0 on success. The sound device itself opens with the first format.
    int openOutput();
    void closeOutput();
    // Opens (or reopens for a new format) the output. Accepted bits per
    // sample: 8, 16 and 32; sample rates and channel counts must be positive.
    void setPcmFormat(quint8 channels, quint8 bitsPerSample, int sampleRate);
    void writePcm(const char *data, int sampleFrames);
    // Gains above 1 scale the samples in software, clipping at full scale.
    void setVolume(float gain);
    // Drops all queued sound.
    void reset();
    // Keeps queueing but plays nothing until release().
    void hold();
    void release();
    // What this player plays, at its volume, also goes into every running
    // recording, in step with the picture (mixed over the microphone; where
    // the system sound is recorded and the sound device played it, the
    // monitor carries it already). On by default: the studio's own sound
    // goes out; a preview for the presenter's ears alone sets it off.
    void setRecorded(bool recorded);
    bool isRecorded() const;
    // The recordings take this player's sound that much later than it plays
    // (below 0: earlier): its picture is shown that late, as the picture due
    // at pictureDueUs (media time) told. Any thread.
    void setRecordedDelayUs(qint64 delayUs, qint64 pictureDueUs);
    // The sound written next begins a new run at mediaUs (a start, a seek, a
    // wrap, a play after a pause), whose pictures may be shown later or
    // earlier than those before: the recordings get its sound once a
    // picture of the run told its delay, or a moment later without one,
    // each run placed on its own. The decoding thread.
    void startRecordedRun(qint64 mediaUs);

    int channels() const;
    int bitsPerSample() const;
    int sampleRate() const;
    float volume() const;
    qint64 framesWritten() const;
    // The frames written and not played yet; any thread.
    qint64 framesQueued() const;
    // The frames played so far: handed to the sound device, or without one
    // dropped at its pace; any thread.
    qint64 framesPlayed() const;
    bool isHeld() const;
    int resetCount() const;
    QList<float> volumeHistory() const;

    // Closes the output of every player alive; returns how many there were.
    // Any thread.
    static int closeAllOutputs();

    // The microphone player (type 0), any thread. Its samples, after volume
    // and filters, feed the level meter and every running recorder. Players
    // of other types answer -1 and do nothing.
    // 0 once the device records; non-zero for an id the last enumeration of
    // audio inputs did not return ("synthetic:<Hz>" opens a sine) or a device
    // that does not open.
    int open_audio(const QString &deviceId, int, int);
    void close_audio();
    // 0..1, applied after the filters.
    int set_mic_volume(float volume);
    // libavfilter's "afftdn".
    void set_noise_suppression(bool on);
    // libavfilter's "dynaudnorm".
    void set_agc(bool on);
    bool is_agc_enabled() const;
    void start_volume_notify();
    void stop_volume_notify();

signals:
    // The queue ran dry while playing; emitted on the playback thread (the
    // player must not be deleted by a direct receiver of it).
    void pcmQueueEmpty();
    // Every 100 ms while notifying: the peak (0..1) of that sound after
    // volume and filters. Capture thread.
    void volumeChanged(float level);
    // The first samples of an open arrived. Capture thread.
    void micphoneReady();
    // The open microphone stopped delivering. Capture thread.
    void aCaptureExcept();

private:
    friend AudioPlayer *CreateAudioPlayer(int, const QString &, double, const char *, int, bool, bool);

    void startOutput();
    void makeMicrophone();

    std::shared_ptr<PcmQueue> m_queue;
    QThread *m_thread = nullptr;
    AudioOutputWorker *m_worker = nullptr; // lives on m_thread
    std::unique_ptr<MicrophoneInput> m_microphone;   // type 0 only
};

// The engine's factory. Types 0 (the microphone), 4 (PCM of media files and
// streams) and 6 (mirrored-phone audio) exist; any other gives nullptr and a
// log line.
AudioPlayer *CreateAudioPlayer(int type, const QString &text, double rate, const char *extra, int flags, bool a,
                               bool b);
void DeleleAudioPlayer(AudioPlayer *player);
