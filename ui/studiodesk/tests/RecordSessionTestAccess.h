#pragma once

#include "studiodesk/studiopage/RecordSession.h"

// The recording's folders and files and the start sound's player, which the
// page's recording road keeps to itself.
class RecordSessionTestAccess
{
public:
    static RecordingFiles &files(RecordSession &session) { return session.m_files; }
    static CMediaType *plateAudio(const RecordSession &session) { return session.m_pPlateAudio; }
};
