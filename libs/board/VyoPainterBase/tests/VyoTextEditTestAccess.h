/*
 * Lets tests look at an editor's menu through a pointer that turns null once the menu is
 * destroyed.
 */
#pragma once

#include "VyoPainterBase/view/VyoTextEdit.h"
#include "VyoPainterBase/view/VyoViewMenuText.h"

#include <QPointer>

// The text menu an editor made.
class VyoTextEditTestAccess
{
public:
    static QPointer<VyoPainterBase::VyoViewMenuText> getTextMenu(const VyoPainterBase::VyoTextEdit &owner)
    {
        return owner.m_textMenu;
    }
};
