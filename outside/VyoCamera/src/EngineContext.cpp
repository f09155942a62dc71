#include "EngineContext.h"

EngineContext::EngineContext(SoundServer::Callbacks soundCallbacks)
    : m_playback([this] { return nowUs(); })
    , m_soundServer(std::move(soundCallbacks))
{
}

qint64 EngineContext::nowUs() const
{
    return m_clock.load()->nowUs();
}

void EngineContext::setClock(AudioClock *clock)
{
    m_clock = clock ? clock : &m_steadyClock;
}
