#pragma once

#include "AudioFilterChain.h"

#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class AudioCapture;
class EngineContext;

// The microphone of an AudioPlayer of type 0: one capture, its volume and
// filters, the level meter, and the shared tap every recorder reads from.
// Any thread; the events come from the capture's thread.
class MicrophoneInput
{
public:
    struct Events
    {
        std::function<void()> ready;          // the first samples of an open arrived
        std::function<void(float)> level;     // every 100 ms while notifying: the peak, 0..1
        std::function<void()> captureLost;    // the open device stopped delivering
    };

    MicrophoneInput(EngineContext &engine, Events events);
    ~MicrophoneInput();

    // 0 once the device records; -1 for an id the last enumeration did not
    // return or a device that does not open.
    int open(const QString &deviceId);
    void close();
    int setVolume(float volume);
    void setNoiseSuppression(bool on);
    void setAutomaticGain(bool on);
    bool automaticGain() const;
    void setLevelNotify(bool on);

private:
    void take(quint64 generation, const float *samples, int frames);
    void lost(quint64 generation);

    EngineContext &m_engine;
    const Events m_events;
    std::unique_ptr<AudioCapture> m_capture;   // guarded by m_mutex
    mutable std::mutex m_mutex;
    quint64 m_generation = 0;       // of the open capture; guarded by m_mutex
    float m_volume = 1.0f;          // guarded by m_mutex
    bool m_noiseSuppression = false;   // guarded by m_mutex
    bool m_automaticGain = false;      // guarded by m_mutex
    bool m_notify = false;          // guarded by m_mutex
    bool m_readyReported = false;   // guarded by m_mutex
    AudioFilterChain m_filters;     // guarded by m_mutex
    std::vector<float> m_processed; // guarded by m_mutex
    float m_peak = 0.0f;            // guarded by m_mutex
    int m_peakFrames = 0;           // guarded by m_mutex
};
