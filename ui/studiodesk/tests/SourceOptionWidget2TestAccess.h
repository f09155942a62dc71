#pragma once

#include "studiodesk/channelmanager/SourceOptionWidget2.h"

// Whether an option was built with the arrow of an option that opens a list.
class SourceOptionWidget2TestAccess
{
public:
    static bool showsArrow(const SourceOptionWidget2 &option) { return option.m_bShowArrow; }
};
