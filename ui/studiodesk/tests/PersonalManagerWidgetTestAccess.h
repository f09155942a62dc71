#pragma once

#include "studiodesk/userinfoandset/PersonalManagerWidget.h"

// Whether the personal panel is laid out for a team.
class PersonalManagerWidgetTestAccess
{
public:
    static bool isTeamMode(const PersonalManagerWidget &panel) { return panel.m_bTeamMode; }
};
