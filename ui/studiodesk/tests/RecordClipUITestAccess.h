#pragma once

#include "studiodesk/RecordClipUI.h"
#include "studiodesk/recordmanager/ClipCoverGrabber.h"

// What the clip page keeps to itself: the recording's work folder, its sound
// wave picture, the cover it grabbed and the recorded and kept lengths.
class RecordClipUITestAccess
{
public:
    static QString workFolder(const RecordClipUI &page) { return page.m_strMiddleDir; }
    static QString wavePicture(const RecordClipUI &page) { return page.m_strWavePic; }
    static QString coverImage(const RecordClipUI &page) { return page.m_pCoverGrabber->coverPath(); }
    static int recordedDuration(const RecordClipUI &page) { return page.m_iRecordedDuration; }
    static quint64 normalDuration(const RecordClipUI &page) { return page.m_iNormalDuration; }
};
