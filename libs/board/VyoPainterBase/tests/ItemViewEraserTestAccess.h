#pragma once

#include "VyoPainterBase/view/itemView/ItemViewEraser.h"

#include <QPointer>

// The board an eraser outline was made for.
class ItemViewEraserTestAccess
{
public:
    static QPointer<VyoPainterBase::VyoGraphicsViewBase> boardView(const VyoPainterBase::ItemViewEraser &owner)
    {
        return owner.m_view;
    }
};
