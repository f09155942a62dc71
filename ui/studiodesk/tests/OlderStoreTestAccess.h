#pragma once

#include "studiodesk/ScenarioInfoManager.h"

// The earlier interface's scenario as the store holds it, for tests that read
// or arrange it whole.
class OlderStoreTestAccess
{
public:
    static const ScenarioInfo &scenarioInfo(const ScenarioInfoManager &store) { return store.m_scenarioInfo; }
    static QList<SceneInfo> &sceneInfoList(ScenarioInfoManager &store) { return store.m_scenarioInfo.scenes; }
};
