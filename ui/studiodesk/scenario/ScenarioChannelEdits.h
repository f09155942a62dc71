#pragma once

#include "studiodesk/ScenarioData.h"

#include <QString>

#include <functional>

class ScenarioLookup;
class UsingFileInfoManager;

// Changes to the scenario's channels that go beyond one field: what a channel
// or source leaving costs its content (files in use that no other source
// shows; mirrors and shared windows through the announcements), the channel
// settings by identifier, the turn of every rectangle to the other
// orientation and the drop of sources that cannot outlive a process. Saving
// is the store's.
class ScenarioChannelEdits
{
public:
    // What leaving sources tell the lists that follow them; unset ones are
    // not told.
    struct Announcements
    {
        // A source of this type leaves the channel.
        std::function<void(int sourceType, const QString &sceneId, const QString &channelId)> sourceLeftChannel;
        // A window-share source gives its window back.
        std::function<void(quint64 window)> sharedWindowReleased;
    };

    ScenarioChannelEdits(ScenarioData &scenario, const ScenarioLookup &lookup, UsingFileInfoManager &usingFiles,
                         Announcements announcements);

    // Every source of the channel is announced as leaving it, then its
    // sources are taken out one by one, so a file shown twice in it goes with
    // the second of them.
    void releaseChannel(int sceneIndex, int channelIndex) const;
    // The source's file is let go of, or its shared window or mirror is
    // announced; the source stays.
    void releaseSource(const QString &sceneId, const QString &channelId, const SourceData &source) const;
    // The file leaves the files in use unless another source still shows it.
    void releaseSourceFile(const SourceData &source) const;
    // False for identifiers that do not resolve.
    bool editSettings(const QString &sceneId, const QString &channelId,
                      const std::function<void(ChannelSettings &)> &edit) const;
    // Every rectangle of that orientation becomes its channel's geometry, the
    // one it leaves its turned geometry; one never placed there takes the turn rule.
    void turnGeometries(bool portrait) const;
    void removeTransientSources() const;

private:
    ScenarioData &m_scenario;
    const ScenarioLookup &m_lookup;
    UsingFileInfoManager &m_usingFiles;
    Announcements m_announce;
};
