#pragma once

#include "VyoPainterBase/controller/VyoEraserMngr.h"
#include "VyoPainterBase/view/itemView/ItemViewEraser.h"

#include <QPointer>

// The outline the eraser manager keeps for the board's own pointer.
class VyoEraserMngrTestAccess {
public:
  static QPointer<VyoPainterBase::ItemViewEraser>
  outline(const VyoPainterBase::VyoEraserMngr &erasers) {
    return dynamic_cast<VyoPainterBase::ItemViewEraser *>(erasers.m_outline.data());
  }
};
