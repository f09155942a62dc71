#pragma once

#include "studiodesk/studiopage/RecordingFiles.h"

// The user's recordings folder the files were set up with.
class RecordingFilesTestAccess
{
public:
    static QString recordPath(const RecordingFiles &files) { return files.m_strRecordPath; }
};
