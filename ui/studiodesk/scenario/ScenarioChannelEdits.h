#pragma once

#include "studiodesk/ScenarioData.h"

#include <QString>

#include <functional>

class ScenarioLookup;
class UsingFileInfoManager;

// Changes to the scenario's channels that go beyond one field: what a channel
// or source leaving costs its content (mirror lists, shared windows, files in
// use that no other source shows), the channel settings by identifier, the
// turn of every rectangle to the other orientation and the drop of sources
// that cannot outlive a process. Saving is the store's.
class ScenarioChannelEdits
{
public:
    ScenarioChannelEdits(ScenarioData &scenario, const ScenarioLookup &lookup, UsingFileInfoManager &usingFiles);

    // The channel's mirrors leave their lists, then its sources are taken out
    // one by one, so a file shown twice in it goes with the second of them.
    void releaseChannel(int sceneIndex, int channelIndex) const;
    // The source's file, shared window or mirror is let go of; the source stays.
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
};
