#pragma once

#include "studiodesk/ScenarioData.h"

#include <QString>

#include <functional>

class ScenarioLookup;

// One change to one source of the scenario, found by its identifiers: the
// source itself, or its camera look, which falls back to the scene's main
// camera when the channel and source identifiers are the main camera's.
// Each answers whether it found and changed the source; saving is the store's.
class ScenarioSourceEdits
{
public:
    using SourceEdit = std::function<void(SourceData &)>;
    using LookEdit = std::function<void(CameraSettings &)>;

    ScenarioSourceEdits(ScenarioData &scenario, const ScenarioLookup &lookup);

    bool edit(const QString &sceneId, const QString &channelId, const QString &sourceId, const SourceEdit &edit) const;
    bool editCameraLook(const QString &sceneId, const QString &channelId, const QString &sourceId,
                        const LookEdit &edit) const;
    // The main camera's first source, when the identifiers are its own.
    bool editMainCameraLook(const QString &sceneId, const QString &channelId, const QString &sourceId,
                            const LookEdit &edit) const;

private:
    ScenarioData &m_scenario;
    const ScenarioLookup &m_lookup;
};
