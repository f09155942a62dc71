#pragma once

#include "studiodesk/studiopage/AutoRecordSession.h"

// The automatic recording's run guard, run controller, narration player and
// caption session, which the page's side of a run keeps to itself.
class AutoRecordSessionTestAccess
{
public:
    static const CurrentSceneAutoRecordRunGuard &guard(const AutoRecordSession &run)
    {
        return run.m_autoRecordRunGuard;
    }
    static CurrentSceneAutoRecordController *controller(const AutoRecordSession &run)
    {
        return run.m_pAutoRecordController;
    }
    static CurrentNarrationPlayer *narrationPlayer(const AutoRecordSession &run) { return run.m_pNarrationPlayer; }
    static CurrentSceneSubtitleSession *subtitleSession(const AutoRecordSession &run)
    {
        return run.m_pSubtitleSession;
    }
};
