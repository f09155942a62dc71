#pragma once

#include "VyoPainterBase/view/itemView/ItemViewObject.h"

#include <QPixmap>

namespace VyoPainterBase {

// The view of a chalk stroke (item type 23): its path drawn with a pen twice
// the line width whose brush is the chalk texture, so the texture's own
// colours show whatever the line colour.
class ItemViewChalk : public ItemViewObject
{
public:
    explicit ItemViewChalk(BaseItemData *itemData);

    bool capability3() const override { return false; }
    bool capability6() const override { return false; }

    void setPath(const QPainterPath &path) { m_path = path; }
    void setShapePath(const QPainterPath &path) { m_shapePath = path; }
    void setBoundingRect(const QRectF &rect) { m_boundingRect = rect; }

    QRectF boundingRect() const override { return m_boundingRect; }
    QPainterPath shape() const override { return m_shapePath; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QPainterPath m_path;
    QPainterPath m_shapePath;
    QRectF m_boundingRect;
    QPixmap m_texture;
};

} // namespace VyoPainterBase
