#pragma once

#include "studiodesk/recordmanager/ClipFinisher.h"

// Whether the finisher waits for a cut or a join, and how often each was tried again.
class ClipFinisherTestAccess
{
public:
    static bool isOutstanding(const ClipFinisher &finisher)
    {
        return finisher.m_outstanding != ClipFinisher::Outstanding::None;
    }
    static int splitRetries(const ClipFinisher &finisher) { return finisher.m_iRetrySplitCount; }
    static int mergeRetries(const ClipFinisher &finisher) { return finisher.m_iRetryMergeCount; }
    // The disk of the work folder has this many bytes free.
    static void setFreeBytes(ClipFinisher &finisher, qint64 free)
    {
        finisher.m_freeBytes = [free](const QString &) { return free; };
    }
};
