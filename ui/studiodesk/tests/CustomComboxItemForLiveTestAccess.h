#pragma once

#include "studiodesk/livestream/CustomComboxItemForLive.h"

// Whether a service list row is the add row.
class CustomComboxItemForLiveTestAccess
{
public:
    static bool isAddItem(const CustomComboxItemForLive &row) { return row.m_bIsAddItem; }
};
