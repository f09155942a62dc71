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

int EngineContext::addOutputListener(std::function<void()> listener)
{
    std::lock_guard<std::mutex> lock(m_listenersMutex);
    const int id = m_nextListener++;
    m_outputListeners[id] = std::move(listener);
    return id;
}

void EngineContext::removeOutputListener(int id)
{
    std::lock_guard<std::mutex> lock(m_listenersMutex);
    m_outputListeners.erase(id);
}

void EngineContext::notifyOutputChanged()
{
    std::lock_guard<std::mutex> lock(m_listenersMutex);
    for (auto &listener : m_outputListeners)
        listener.second();
}
