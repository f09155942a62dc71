#pragma once

#include "studiodesk/studiopage/RecordTimerStatus.h"

// The time prompts the recording clock puts over the scene area, which the
// area owns, the text of the limit notice, and the clock's worker and its
// thread.
class RecordTimerTestAccess
{
public:
    static remainingTimePromptWidget *recTimePrompt(const RecordTimerStatus &timer) { return timer.m_pRecTimePrompt; }
    static remainingTimePromptWidget *remainTimePrompt(const RecordTimerStatus &timer)
    {
        return timer.m_pRemainTimePrompt;
    }
    static QString recordLimitTip(const RecordTimerStatus &timer) { return timer.m_strRecordLimitTip; }
    static QThread *timerThread(const RecordTimerStatus &timer) { return timer.m_pRecordTimerThread; }
    static recordTimerRefreshWork *timerWork(const RecordTimerStatus &timer) { return timer.m_pRecordTimerWork; }
};
