#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QStringList>

class QAudioOutput;
class QIODevice;
class QTimer;

namespace QtAV {

class AudioFrame;

// Sound out through Qt Multimedia in push mode. write() is thread-safe and never blocks;
// without an audio device the sound is dropped and playback goes on.
class AudioOutput : public QObject
{
    Q_OBJECT
public:
    explicit AudioOutput(QObject *parent = nullptr);
    ~AudioOutput() override;

    void setVolume(qreal volume);
    qreal volume() const;
    void setMute(bool mute);
    bool isMute() const;

    static QStringList backendsAvailable();
    void setBackends(const QStringList &backends);
    QStringList backends() const;

    // Queues the frame for the device (converted to 16 bit, at most stereo).
    void write(const AudioFrame &frame);
    // Drops what is queued, e.g. after a seek.
    void clear();
    // True while a device is open.
    bool isOpen() const;

signals:
    void volumeChanged(qreal volume);
    void muteChanged(bool mute);

private:
    void feed();
    void openDevice(const QAudioFormat &format);
    void closeDevice();

    mutable QMutex m_mutex;
    QByteArray m_pending;
    QAudioFormat m_pendingFormat;
    bool m_feedQueued = false;
    qreal m_volume = 1.0;
    bool m_mute = false;
    QStringList m_backends;
    QAudioOutput *m_output = nullptr;
    QIODevice *m_device = nullptr;
    QAudioFormat m_format;
    bool m_noDevice = false;
    QTimer *m_timer = nullptr;
};

} // namespace QtAV
