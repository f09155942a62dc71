#pragma once

#include "studiodesk/teammanager/TeamListWidget.h"

// The row the team list has selected, its personal-edition row, and its
// detail request made on first use.
class TeamListTestAccess
{
public:
    static TeamInfoWidget *selectedRow(const TeamListWidget &list) { return list.m_pSelectedRow; }
    static TeamInfoWidget *personalRow(const TeamListWidget &list) { return list.m_pPersonalRow; }
    static VyoEngine::WebProxyEngine *detailProxy(const TeamListWidget &list) { return list.m_pDetailProxy; }
};
