#pragma once

#include "studiodesk/teleprompter/PrompterWindowBase.h"

// The play window's background opacity and the thread its scroll ticker runs on.
class PrompterWindowBaseTestAccess
{
public:
    static double opacity(const PrompterWindowBase &window) { return window.m_dOpacity; }
    static QThread *timerThread(const PrompterWindowBase &window)
    {
        return window.m_pTicker ? window.m_pTicker->thread() : nullptr;
    }
};
