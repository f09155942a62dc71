#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class AudioOutputWorker;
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

    int channels() const;
    int bitsPerSample() const;
    int sampleRate() const;
    float volume() const;
    qint64 framesWritten() const;
    bool isHeld() const;
    int resetCount() const;
    QList<float> volumeHistory() const;

    // Closes the output of every player alive; returns how many there were.
    // Any thread.
    static int closeAllOutputs();

signals:
    // The queue ran dry while playing; emitted on the playback thread (the
    // player must not be deleted by a direct receiver of it).
    void pcmQueueEmpty();

private:
    void startOutput();

    std::shared_ptr<PcmQueue> m_queue;
    QThread *m_thread = nullptr;
    AudioOutputWorker *m_worker = nullptr; // lives on m_thread
};

// The engine's factory. Types 4 (PCM of media files and streams) and 6
// (mirrored-phone audio) exist; any other gives nullptr and a log line.
AudioPlayer *CreateAudioPlayer(int type, const QString &text, double rate, const char *extra, int flags, bool a,
                               bool b);
void DeleleAudioPlayer(AudioPlayer *player);
