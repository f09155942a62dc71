#pragma once

#include "VyoPainterBase/model/itemData/ItemDataLine.h"

namespace VyoPainterBase {

// A shape defined by a start and an end point taken in the order drawn: the
// rectangle and the straight line. The end never lies on the start: it moves
// on by the shape's minimum step. The eraser removes the shape whole.
class ItemDataTwoPointShape : public ItemDataLine
{
    Q_OBJECT

public:
    ItemDataTwoPointShape(int itemType, const VyoXUuid &id, int zValue, int lineWidth, const QColor &color,
                          const QVector<qreal> &dashPattern, const QPointF &minimumStep);

    // The origin goes to the smaller x and y of the two points.
    void updateGeometry() override;
    QList<QPointer<BaseItemData>> eraseByPath(QPointer<BoardControl> controller, const QPainterPath &eraserPath,
                                              bool &erased) override;
    QVector<ContourPointPair> getContourPoints() const override;
    QVector<VyoXTabletPoint> getPoints() const override;
    void setLineWidth(int width) override;
    void startPoint(const VyoXTabletPoint &sample) override;
    void addPoints(const QVector<VyoXTabletPoint> &samples) override;

    // Hands the geometry to the view; unless the position is kept, the view
    // goes back to the origin of the layout.
    virtual void updateView(bool keepPosition) = 0;

protected:
    QPointF startPosition() const { return m_startPoint; }
    QPointF endPosition() const { return m_endPoint; }

private:
    QPointF m_startPoint;
    QPointF m_endPoint;
    QPointF m_minimumStep;
};

} // namespace VyoPainterBase
