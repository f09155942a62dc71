#pragma once

#include "VyoPainterBase/view/itemView/ItemViewEraser.h"

#include <QPointer>

// The board an eraser outline was made for.
class ItemViewEraserTestAccess
{
public:
    static QPointer<VyoPainterBase::VyoPainter> boardView(const VyoPainterBase::ItemViewEraser &owner)
    {
        return owner.m_view;
    }
};
