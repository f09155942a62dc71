#pragma once

#include "studiodesk/storyboard/CurrentSceneStoryboardCoordinator.h"

// The coordinator's speech gateway, narration player and the preparation
// control of its run, which it keeps to itself.
class StoryboardCoordinatorTestAccess
{
public:
    static CurrentSceneTtsGateway *ttsGateway(const CurrentSceneStoryboardCoordinator &coordinator)
    {
        return coordinator.m_ttsGateway;
    }
    static CurrentNarrationPlayer *narrationPlayer(const CurrentSceneStoryboardCoordinator &coordinator)
    {
        return coordinator.m_narrationPlayer;
    }
    static std::shared_ptr<CurrentAutoRecordPreparationControl> preparationControl(
        const CurrentSceneStoryboardCoordinator &coordinator)
    {
        return coordinator.m_preparationControl;
    }
};
