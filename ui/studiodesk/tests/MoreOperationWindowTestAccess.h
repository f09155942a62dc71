#pragma once

#include "studiodesk/MoreOperationWindow.h"

// Whether a press outside the pop-up closes it.
class MoreOperationWindowTestAccess
{
public:
    static bool closesOnOutsideClick(const MoreOperationWindow &list) { return list.m_bCloseOnOutsideClick; }
};
