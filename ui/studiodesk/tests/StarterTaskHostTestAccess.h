#pragma once

#include "studiodesk/startertask/StarterTaskHost.h"

// The pop-ups the help button's host holds: the first-start card, the task
// tip and the guidance list, each null while none is made.
class StarterTaskHostTestAccess
{
public:
    static StarterUsherWidget *starterUsher(const StarterTaskHost &host) { return host.m_pStarterUsher; }
    static StarterTaskTipWidget *taskTip(const StarterTaskHost &host) { return host.m_pTaskTip; }
    static GuidanceWidget *guidance(const StarterTaskHost &host) { return host.m_pGuidance; }
};
