#pragma once

#include "studiodesk/channelmanager/CustomTextItem.h"

// The caption's whole text, before it is elided to the width.
class CustomTextItemTestAccess
{
public:
    static QString fullText(const CustomTextItem &caption) { return caption.m_strText; }
};
