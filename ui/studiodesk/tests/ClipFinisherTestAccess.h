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
};
