#pragma once

#include "VyoPainterBase/model/itemData/ItemDataPressureLine.h"
#include "VyoPainterBase/view/itemView/ItemViewObject.h"

#include <QPolygonF>
#include <QVector>

namespace VyoPainterBase {

// The view of a pressure stroke (item type 10): its variable-width outline,
// as polygons and a path, filled with the line colour.
class ItemViewPressureLine : public ItemViewObject, public ItemDataPressureLine::View
{
public:
    explicit ItemViewPressureLine(BaseItemData *itemData);

    bool capability3() const override { return false; }
    bool capability6() const override { return false; }
    bool capability7() const override { return false; }

    void setPolygons(const QVector<QPolygonF> &polygons) override { m_polygons = polygons; }
    void setOutlinePath(const QPainterPath &path) override { m_outlinePath = path; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QVector<QPolygonF> m_polygons;
    QPainterPath m_outlinePath;
};

} // namespace VyoPainterBase
