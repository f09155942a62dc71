/*
 * Static readers let a test look at a coordinator's inner state, one member at a time, without
 * adding anything to its public interface. They hold no state of their own. Some go one object
 * further, into the draft, the requests, the sources, the previews or the workers, so those must
 * exist when they are called. A private member can be read here only where its own class makes
 * this one a friend.
 */
#pragma once

#include "studiodesk/storyboard/CurrentSceneStoryboardCoordinator.h"
#include "studiodesk/storyboard/StoryboardDraftKeeper.h"
#include "studiodesk/storyboard/StoryboardDurationProbes.h"
#include "studiodesk/storyboard/StoryboardNarrationPreviews.h"
#include "studiodesk/storyboard/StoryboardNarrationRequests.h"
#include "studiodesk/storyboard/StoryboardSceneSources.h"
#include "studiodesk/storyboard/StoryboardWorkerThread.h"

// What the coordinator keeps to itself: its speech gateway, narration
// player and previews, the preparation control and state of its run, the
// editor's generation and snapshot, the draft, the duration probes' queue
// and the worker thread.
class StoryboardCoordinatorTestAccess
{
public:
    // The const is the coordinator's alone: the gateway behind the pointer can still be driven by
    // the test.
    static CurrentSceneTtsGateway *ttsGateway(const CurrentSceneStoryboardCoordinator &coordinator)
    {
        return coordinator.m_ttsGateway;
    }
    static CurrentNarrationPlayer *narrationPlayer(const CurrentSceneStoryboardCoordinator &coordinator)
    {
        return coordinator.m_narrationPlayer;
    }
    // Shared ownership: the control stays alive for the test after the coordinator lets go of it.
    static std::shared_ptr<CurrentAutoRecordPreparationControl> preparationControl(
        const CurrentSceneStoryboardCoordinator &coordinator)
    {
        return coordinator.m_preparationControl;
    }
    static QString activeRunId(const CurrentSceneStoryboardCoordinator &coordinator)
    {
        return coordinator.m_activeRunId;
    }
    static bool isRunActive(const CurrentSceneStoryboardCoordinator &coordinator) { return coordinator.m_runActive; }
    static bool isPreparationRunning(const CurrentSceneStoryboardCoordinator &coordinator)
    {
        return coordinator.m_preparationRunning;
    }
    static QString recordedIdentityKey(const CurrentSceneStoryboardCoordinator &coordinator)
    {
        return coordinator.m_runIdentityKey;
    }
    static qint64 editorGeneration(const CurrentSceneStoryboardCoordinator &coordinator)
    {
        return coordinator.m_editorGeneration;
    }
    // A reference into the coordinator, so it shows later changes; copy it to compare before and
    // after.
    static const CurrentSceneStoryboardSnapshot &editorSnapshot(const CurrentSceneStoryboardCoordinator &coordinator)
    {
        return coordinator.m_editorSnapshot;
    }
    static bool isDraftDirty(const CurrentSceneStoryboardCoordinator &coordinator)
    {
        return coordinator.m_draft->m_dirty;
    }
    static int queuedDurationProbeCount(const CurrentSceneStoryboardCoordinator &coordinator)
    {
        return coordinator.m_sources->probes()->queuedCount();
    }
    static int pendingNarrationRequestCount(const CurrentSceneStoryboardCoordinator &coordinator)
    {
        return coordinator.m_requests->m_pending.size();
    }
    static CurrentSceneVoicePreviewPlayer *voicePreviewPlayer(const CurrentSceneStoryboardCoordinator &coordinator)
    {
        return coordinator.m_previews->voicePlayer();
    }
    // The thread starts in the StoryboardWorkerThread constructor, so this holds as soon as the
    // workers exist.
    static bool isWorkerThreadRunning(const CurrentSceneStoryboardCoordinator &coordinator)
    {
        return coordinator.m_workers->isRunning();
    }
};
