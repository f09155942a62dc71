#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>

// The state an AudioPlayer shares between the decoding thread that fills it,
// the owner's thread that controls it and the playback thread that drains it.
// Every member locks.
class PcmQueue
{
public:
    struct Format
    {
        int channels = 0;
        int bitsPerSample = 0;
        int sampleRate = 0;

        bool isValid() const { return channels > 0 && sampleRate > 0 && bytesPerSample() > 0; }
        int bytesPerSample() const
        {
            return bitsPerSample == 8 || bitsPerSample == 16 || bitsPerSample == 32 ? bitsPerSample / 8 : 0;
        }
        int bytesPerFrame() const { return channels * bytesPerSample(); }
        bool operator==(const Format &other) const
        {
            return channels == other.channels && bitsPerSample == other.bitsPerSample
                   && sampleRate == other.sampleRate;
        }
    };

    // The steady clock in ns, as the queue's times read it.
    static qint64 steadyNowNs();

    // The longest the queue grows; older sound is dropped beyond it.
    static constexpr int kMaxQueuedSeconds = 10;

    // A new format drops the sound queued in the old one. Returns false when
    // the format is the one in use already.
    bool setFormat(const Format &format);
    Format format() const;
    // Closing drops the queue.
    void setOpen(bool open);
    bool isOpen() const;

    // Queues (or, while closed, drops) whole frames; they count either way.
    void append(const char *data, int sampleFrames);
    // Takes up to `bytes` (whole frames), scaled by the gain. *ranDry turns
    // true when this empties a queue that had sound since it last ran dry.
    QByteArray take(qint64 bytes, bool *ranDry);
    // Drops the queue, counted as a reset.
    void reset();

    void setGain(float gain);
    float gain() const;
    QList<float> gainHistory() const;
    void setHeld(bool held);
    bool isHeld() const;
    // What is played also goes into every running recording.
    void setRecorded(bool recorded);
    bool isRecorded() const;
    // See AudioPlayer::setRecordedDelayUs and startRecordedRun.
    void setRecordedDelayUs(qint64 delayUs, qint64 pictureDueUs);
    qint64 recordedDelayUs() const;
    void startRecordedRun(qint64 mediaUs);
    // The newest run of sound the decoder started (a start, a seek, a wrap,
    // a play after a pause): from which taken frame on it plays, and whether
    // a picture of it has told its delay yet. Serial 0: none started.
    struct RecordedRun
    {
        int serial = 0;
        qint64 fromFrame = 0;
        bool delayKnown = false;
    };
    RecordedRun recordedRun() const;
    // When sound last came into an empty queue, on the steady clock (ns).
    qint64 filledAtNs() const;
    qint64 framesWritten() const;
    // The frames waiting to be taken, and those the sound device was handed
    // and has not played yet: sound written now plays after all of them.
    qint64 framesQueued() const;
    // What the sound device holds (bytes) at atNs on the steady clock; it
    // plays on from there unless held. Playback thread.
    void setDeviceHeld(qint64 bytes, qint64 atNs);
    // The frames taken to be played since the start.
    qint64 framesTaken() const;
    int resetCount() const;

    void setUserInfo(const QString &userId, int sceneId, int channelId);
    // "AudioPlayer <user>/<scene>/<channel>:", the start of its log lines.
    QString logPrefix() const;

private:
    void dropQueued();
    qint64 queuedLocked() const { return m_queued.size() - m_readPos; }

    mutable QMutex m_mutex;
    Format m_format;
    bool m_open = false;
    bool m_held = false;
    bool m_recorded = true;
    qint64 m_recordedDelayUs = 0;
    RecordedRun m_run;
    qint64 m_runMediaUs = 0;
    qint64 m_lastPictureDueUs = -1;   // the picture the delay was told by
    qint64 m_filledAtNs = 0;
    qint64 m_deviceHeldBytes = 0;
    qint64 m_deviceHeldAtNs = 0;
    bool m_primed = false;
    // Sound before m_readPos has been taken; it is cut off now and then
    // rather than on every take.
    QByteArray m_queued;
    int m_readPos = 0;
    float m_gain = 1.0f;
    QList<float> m_gainHistory;
    qint64 m_framesWritten = 0;
    qint64 m_framesTaken = 0;
    int m_resets = 0;
    bool m_overflowLogged = false;
    bool m_dropLogged = false;
    QString m_logPrefix = QStringLiteral("AudioPlayer:");
};
