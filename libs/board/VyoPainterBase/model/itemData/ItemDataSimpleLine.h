#pragma once

#include "VyoPainterBase/model/itemData/ItemDataTwoPointShape.h"

namespace VyoPainterBase {

// A straight line (item type 7) from a start to an end point; the end starts
// a tenth of a unit right of the start.
class ItemDataSimpleLine : public ItemDataTwoPointShape
{
    Q_OBJECT

public:
    // What the line asks of its view besides its outline.
    class View
    {
    public:
        virtual void setPoints(const QPointF &start, const QPointF &end) = 0;

    protected:
        ~View() = default;
    };

    ItemDataSimpleLine(int itemType, const VyoXUuid &id, int zValue, int lineWidth, const QColor &color,
                       const QVector<qreal> &dashPattern);

    // The stroked, rotated segment's scene rectangle.
    QRectF boundingRect() const override;
    void writeData(QDataStream &out, int shapeSaveFlag, double pageWidth, double boardHeight) override;

    void updateView(bool keepPosition) override;

private:
};

} // namespace VyoPainterBase
