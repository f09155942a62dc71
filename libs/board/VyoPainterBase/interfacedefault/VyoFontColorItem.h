#pragma once

#include "VyoPainterBase/interfacedefault/VyoMenuItemDefault.h"

namespace VyoPainterBase {

// The text colour entry: a letter icon over a bar in the text's colour.
// GUI thread.
class VyoFontColorItem : public VyoMenuItemDefault
{
public:
    VyoFontColorItem() = default;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
};

} // namespace VyoPainterBase
