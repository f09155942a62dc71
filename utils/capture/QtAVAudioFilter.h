#pragma once

#include <QtAV/LibAVFilterAudio.h>

#include <QObject>

#include <atomic>

class AudioPlayer;

namespace QtAV {
class AVClock;
}

// The audio filter of every back player: runs the tempo graph the player sets
// and, on the PCM path, hands each frame as mono signed 16-bit PCM to an
// audio player of the camera engine instead of the player's own output.
//
// process() runs on the player's audio decoding thread; everything else on the
// player's thread. The switches are atomics, so a change applies from the next
// frame without a lock.
class QtAVAudioFilter : public QtAV::LibAVFilterAudio
{
    Q_OBJECT

public:
    explicit QtAVAudioFilter(QObject *parent = nullptr);
    ~QtAVAudioFilter() override;

    void process(QtAV::Statistics *statistics, QtAV::AudioFrame *frame) override;

    void feedEnable(bool enable);
    // Gains above unity are boosted for the audio player: g > 1 is sent as
    // 1 + (g - 1) * 5, so 1.2 sounds as loud as the engine's own 2.0.
    void setVolume(float gain);
    void setUsePcm(bool use);
    void setPaused(bool paused);
    void resetOutput();
    void holdOutput();
    void releaseOutput();

    // The engine's audio player receiving the PCM; null when none could be made.
    AudioPlayer *audioPlayer() const;

signals:
    void positionChanged(qint64 ms);
    void pcmQueueEmpty();

private slots:
    void slotPause();

private:
    void handOver(const QtAV::AudioFrame &frame);
    // How far the first sound after a reset lies ahead of the clock, in
    // samples: the player hands sound over ahead of its clock, and an emptied
    // audio player would play it at once, so that much silence goes first;
    // below 0 the sound came after its time and that much of it is left out.
    // What the player still holds plays first.
    int leadSamples(const QtAV::AudioFrame &frame, int sampleRate) const;
    // Drops queued sound that would play later than its time; decoding thread.
    void dropBacklog(const QtAV::AudioFrame &frame, int sampleRate);

    std::atomic<bool> m_bFormatSent{false};
    AudioPlayer *m_pAudioPlayer = nullptr;
    std::atomic<float> m_fVolume{1.0f};
    std::atomic<bool> m_bUsePcm{false};
    std::atomic<bool> m_bFeedEnabled{true};
    std::atomic<bool> m_bPaused{false};
    std::atomic<bool> m_bAlignNext{true};
    // The clock of the player this filter belongs to; null without one.
    const QtAV::AVClock *m_clock = nullptr;
    bool m_conversionFailureLogged = false;   // decoding thread only
    bool m_backlogged = false;                // decoding thread only
    qreal m_nextSeconds = -1;                 // where the sound handed over ends; decoding thread only
};
