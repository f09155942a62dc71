#pragma once

#include "MicrophoneHub.h"
#include "SoundServer.h"

#include <QElapsedTimer>

#include <functional>
#include <map>
#include <mutex>

// What the engine's parts share in one process, owned by the media manager:
// the audio clock every recorder stamps with, the shared microphone capture,
// the sound server and who listens for a change of the default output.
class EngineContext
{
public:
    explicit EngineContext(SoundServer::Callbacks soundCallbacks);

    // Microseconds on the audio clock; any thread.
    qint64 nowUs() const;
    MicrophoneHub &microphones() { return m_microphones; }
    SoundServer &soundServer() { return m_soundServer; }

    int addOutputListener(std::function<void()> listener);
    void removeOutputListener(int id);
    // On libpulse's thread.
    void notifyOutputChanged();

private:
    QElapsedTimer m_clock;
    MicrophoneHub m_microphones;
    std::mutex m_listenersMutex;
    std::map<int, std::function<void()>> m_outputListeners;   // guarded by m_listenersMutex
    int m_nextListener = 1;                                     // guarded by m_listenersMutex
    SoundServer m_soundServer;   // last: its callbacks reach the members above
};
