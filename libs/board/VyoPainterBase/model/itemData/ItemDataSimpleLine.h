#pragma once

#include "VyoPainterBase/model/itemData/ItemDataLine.h"

namespace VyoPainterBase {

class ItemViewSimpleLine;

// A straight line (item type 7) from a start to an end point. The eraser
// removes it whole.
class ItemDataSimpleLine : public ItemDataLine
{
    Q_OBJECT

public:
    ItemDataSimpleLine(int itemType, const VyoXUuid &id, int zValue, int lineWidth, const QColor &color,
                       const QVector<qreal> &dashPattern);

    // The stroked, rotated segment's scene rectangle.
    QRectF boundingRect() const override;
    void writeData(QDataStream &out, int shapeSaveFlag, double pageWidth, double boardHeight) override;
    void updateGeometry() override;
    QList<QPointer<BaseItemData>> eraseByPath(QPointer<VyoController> controller, const QPainterPath &eraserPath,
                                              bool &erased) override;
    QVector<ContourPointPair> getContourPoints() const override;
    QVector<VyoXTabletPoint> getPoints() const override;
    void setLineWidth(int width) override;
    // The end starts a tenth of a unit right of the start.
    void startPoint(const VyoXTabletPoint &sample) override;
    void addPoints(const QVector<VyoXTabletPoint> &samples) override;

    void updateView(bool keepPosition);

private:
    ItemViewSimpleLine *lineView() const;

    QPointF m_startPoint;
    QPointF m_endPoint;
};

} // namespace VyoPainterBase
