#pragma once

#include "studiodesk/VirtualButton.h"

// Whether a picture button takes clicks.
class VirtualButtonTestAccess
{
public:
    static bool isButtonEnabled(const VirtualButton &button) { return button.m_bEnabled; }
};
