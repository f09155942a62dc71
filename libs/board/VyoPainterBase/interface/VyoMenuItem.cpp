/*
 * Keeps a menu entry's state and calls updateUI when a colour, checked, hover or enabled value
 * really changes. The setters store the new value first, so updateUI reads the current state.
 */
#include "VyoMenuItem.h"

namespace VyoPainterBase {

VyoMenuItem::VyoMenuItem()
{
    setFlag(QGraphicsItem::ItemIsMovable, false);
    setFlag(QGraphicsItem::ItemIsSelectable, false);
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, false);
    // Makes Qt fill the exposed rectangle in the style option that paint receives.
    setFlag(QGraphicsItem::ItemUsesExtendedStyleOption, true);
    setFlag(QGraphicsItem::ItemIsFocusable, false);
    setFlag(QGraphicsItem::ItemSendsScenePositionChanges, false);
}

void VyoMenuItem::setItemColor(const QColor &color)
{
    if (color == m_itemColor)
        return;
    m_itemColor = color;
    updateUI();
}

void VyoMenuItem::setIsChecked(bool checked)
{
    if (checked == m_checked)
        return;
    m_checked = checked;
    updateUI();
}

void VyoMenuItem::setIsHover(bool hover)
{
    if (hover == m_hover)
        return;
    m_hover = hover;
    updateUI();
}

void VyoMenuItem::setIsEnable(bool enable)
{
    if (enable == m_enable)
        return;
    m_enable = enable;
    updateUI();
}

void VyoMenuItem::setFontSize(int size)
{
    // Unlike the state setters, this does not call updateUI.
    m_fontSize = size == 36 ? 48 : size;
}

bool VyoMenuItem::containsPt(const QPointF &scenePoint) const
{
    // mapToScene gives a polygon; its bounding rectangle is upright, so a rotated entry also
    // accepts points near its corners.
    return mapToScene(boundingRect()).boundingRect().contains(scenePoint);
}

void VyoMenuItem::setFixedEntrySize(const QSizeF &size)
{
    // Equal minimum and maximum sizes leave a layout no room to stretch or shrink the entry.
    setPreferredSize(size);
    setMinimumSize(size);
    setMaximumSize(size);
}

} // namespace VyoPainterBase
