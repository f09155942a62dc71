#pragma once

#include "VyoPainterBase/model/itemData/ItemDataEllipse.h"

namespace VyoPainterBase {

// A circle (item type 2) dragged from its start point: corner to corner it
// keeps the square of the drag's shorter side; from the centre its radius is
// the drag's length. The drag end is always the square's bottom-right
// corner.
class ItemDataCircle : public ItemDataEllipse
{
    Q_OBJECT

public:
    using ItemDataEllipse::ItemDataEllipse;

    QRectF rectFromPoints(const QPointF &start, const QPointF &end) const override;
    // The square's corners from the stored start point to the end.
    QVector<QPointF> outlinePoints(const QPointF &unused, const QPointF &end) const override;
    QVector<VyoXTabletPoint> filterPoint(const VyoXTabletPoint &sample, int modifiers) override;
};

} // namespace VyoPainterBase
