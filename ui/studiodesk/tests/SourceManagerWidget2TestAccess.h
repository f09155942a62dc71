#pragma once

#include "studiodesk/channelmanager/SourceManagerWidget2.h"

#include <QStackedWidget>

// How many scene stacks the source list holds.
class SourceManagerWidget2TestAccess
{
public:
    static int stackCount(const SourceManagerWidget2 &list) { return list.m_pStack->count(); }
};
