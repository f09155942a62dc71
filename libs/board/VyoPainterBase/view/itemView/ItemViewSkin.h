#pragma once

#include "VyoPainterBase/model/itemData/ItemDataSkin.h"
#include "VyoPainterBase/view/itemView/ItemViewBase.h"

#include <QGraphicsObject>
#include <QPixmap>

namespace VyoPainterBase {


// The board skin's view: the skin picture, turned by the item's rotation,
// stretched into the rectangle the skin gives it. Never hit, never erased;
// nothing is drawn before the picture is there. GUI thread.
class ItemViewSkin : public ItemViewBase, public QGraphicsObject, public ItemDataSkin::View
{
public:
    explicit ItemViewSkin(ItemDataSkin *itemData);

    void setRect(const QRectF &rect) override { m_rect = rect; }
    // The holder's picture, turned by the item's rotation; null without one.
    QPixmap skinPicture() const;

    QRectF boundingRect() const override { return m_rect; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QRectF m_rect;
};

} // namespace VyoPainterBase
