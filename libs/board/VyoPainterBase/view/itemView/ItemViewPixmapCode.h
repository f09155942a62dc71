#pragma once

#include "VyoPainterBase/model/itemData/ItemDataPixmap.h"
#include "VyoPainterBase/view/itemView/ItemViewBase.h"

#include <QGraphicsObject>

namespace VyoPainterBase {

// The view of a homework mark: its SVG picture rendered into its rectangle.
// GUI thread.
class ItemViewPixmapCode : public ItemViewBase, public QGraphicsObject, public ItemDataPixmap::MarkView
{
public:
    explicit ItemViewPixmapCode(BaseItemData *itemData);

    bool capability6() const override { return false; }
    void setPictureRect(const QRectF &rect) override { m_rect = rect; }
    void setImagePath(const QString &path) override { m_imagePath = path; }
    QString imagePath() const { return m_imagePath; }

    QRectF boundingRect() const override { return m_rect; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QRectF m_rect;
    QString m_imagePath;
};

} // namespace VyoPainterBase
