#pragma once

#include "RecordingFilesTestAccess.h"
#include "studiodesk/studiopage/RecordSession.h"

// What the page's recording road keeps to itself: the recording's folders and
// files (the user's recordings folder among them), the start sound's player,
// and where a start stands (waiting for the start sound, counting down, an
// output size or an automatic start owed).
class RecordSessionTestAccess
{
public:
    static RecordingFiles &files(RecordSession &session) { return session.m_files; }
    static QString recordPath(const RecordSession &session) { return RecordingFilesTestAccess::recordPath(session.m_files); }
    static CMediaType *plateAudio(const RecordSession &session) { return session.m_startSound.m_pPlateAudio; }
    static bool isWaitingForPlate(const RecordSession &session) { return session.m_startSound.m_bWaitPlateToStart; }
    // Runs from the start sound's start until its 500 ms have passed.
    static const QTimer &plateFallback(const RecordSession &session) { return session.m_startSound.m_plateFallback; }
    // From the countdown's first picture until a little after its last.
    static bool isCountingDown(const RecordSession &session) { return session.m_startSound.m_bCountingDown; }
    static QString currentRecordDir(const RecordSession &session) { return session.m_strCurRecordDir; }
    static bool isResolutionPending(const RecordSession &session) { return session.m_outputSize.m_bResolutionPending; }
    static bool isAutoStartPending(const RecordSession &session) { return session.m_bAutoRecordStartPending; }
};
