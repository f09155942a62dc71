#pragma once

#include "newUserInfoWidget.h"

// Whether the page last showed the account as bound.
class newUserInfoWidgetTestAccess
{
public:
    static bool isThirdBound(const newUserInfoWidget &page) { return page.m_bBound; }
};
