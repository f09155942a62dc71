#pragma once

#include "studiodesk/channelmanager/SingleOperationWidget.h"

// Whether a menu row is disabled.
class SingleOperationWidgetTestAccess
{
public:
    static bool isItemDisabled(const SingleOperationWidget &row) { return row.m_bDisabled; }
};
