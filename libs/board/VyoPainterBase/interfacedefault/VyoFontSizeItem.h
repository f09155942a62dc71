#pragma once

#include "VyoPainterBase/interfacedefault/VyoMenuItemDefault.h"

namespace VyoPainterBase {

// The text size entry: the size as a number beside a drop-down mark.
// GUI thread.
class VyoFontSizeItem : public VyoMenuItemDefault
{
public:
    VyoFontSizeItem();

    QRectF boundingRect() const override { return VyoMenuItemDefault::boundingRect(); }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
};

} // namespace VyoPainterBase
