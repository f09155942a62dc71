#pragma once

#include "VyoPainterBase/interface/VyoMenuItem.h"

namespace VyoPainterBase {

// The thin vertical separator between groups of menu entries. GUI thread.
class VyoMenuItemSpacer : public VyoMenuItem
{
public:
    VyoMenuItemSpacer() = default;

    void setSpacerColor(const QColor &color) { m_spacerColor = color; }
    QColor getSpacerColor() const { return m_spacerColor; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QColor m_spacerColor;
};

} // namespace VyoPainterBase
