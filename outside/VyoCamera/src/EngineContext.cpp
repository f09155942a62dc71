#include "EngineContext.h"

EngineContext::EngineContext(SoundServer::Callbacks soundCallbacks)
    : m_soundServer(std::move(soundCallbacks))
{
    m_clock.start();
}

qint64 EngineContext::nowUs() const
{
    return m_clock.nsecsElapsed() / 1000;
}
