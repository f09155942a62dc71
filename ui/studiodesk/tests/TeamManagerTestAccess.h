#pragma once

#include "studiodesk/teammanager/TeamManager.h"

// Whether a team list refresh is running.
class TeamManagerTestAccess
{
public:
    static bool isRequesting(const TeamManager &manager) { return manager.m_bRequesting; }
};
