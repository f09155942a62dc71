#pragma once

#include "PcmQueue.h"

#include <QElapsedTimer>
#include <QObject>

#include <memory>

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
    explicit AudioOutputWorker(std::shared_ptr<PcmQueue> queue);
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
    qint64 bytesToDrop();

    const std::shared_ptr<PcmQueue> m_queue;
    QTimer *m_timer = nullptr;
    QAudioOutput *m_output = nullptr;
    QIODevice *m_device = nullptr;
    PcmQueue::Format m_format;
    QElapsedTimer m_paceClock;
    double m_paceCarryBytes = 0.0;
};
