#pragma once

#include <QString>

#include <atomic>

// The process-wide flag of a running automatic recording: set when a run
// starts, cleared when it ends. Manual actions on channel items are refused
// while it is set. Any thread.
class CurrentSceneAutoRecordFlag
{
public:
    static CurrentSceneAutoRecordFlag &instance();

    bool isActive() const { return m_bActive; }
    void setActive(bool active) { m_bActive = active; }

private:
    CurrentSceneAutoRecordFlag() = default;

    std::atomic<bool> m_bActive{false};
};

// The flag as the recording run and the channel items reach it.
bool isCurrentSceneAutoRecordActive();
void setCurrentSceneAutoRecordActive(bool active);
// A manual action on a channel item is refused, and traced with the
// channel's ids, while a run is active.
bool rejectManualChannelAction(const QString &sceneId, const QString &channelId, const QString &sourceId,
                               const QString &action);
