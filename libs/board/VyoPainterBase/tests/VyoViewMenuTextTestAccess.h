/*
 * Hands tests the two child widgets of the text menu as guarded pointers, so a test can see that a
 * widget has been destroyed.
 */
#pragma once

#include "VyoPainterBase/view/VyoFontSizeSelector.h"
#include "VyoPainterBase/view/VyoViewMenuText.h"

#include <QPointer>

// The text menu's colour picker and size selector.
class VyoViewMenuTextTestAccess
{
public:
    static QPointer<VyoFontWidget> getColorPicker(const VyoPainterBase::VyoViewMenuText &owner)
    {
        return owner.m_colorPicker;
    }
    static QPointer<VyoFontSizeSelector> getSizeSelector(const VyoPainterBase::VyoViewMenuText &owner)
    {
        return owner.m_sizeSelector;
    }
};
