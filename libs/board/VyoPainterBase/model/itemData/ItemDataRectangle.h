#pragma once

#include "VyoPainterBase/model/itemData/ItemDataLine.h"

namespace VyoPainterBase {

class ItemViewRectangle;

// An axis-aligned rectangle (item type 1) spanned by a start and an end
// corner in the order drawn. Its record carries its fill colour; the eraser
// removes it whole.
class ItemDataRectangle : public ItemDataLine
{
    Q_OBJECT

public:
    ItemDataRectangle(int itemType, const VyoXUuid &id, int zValue, int lineWidth, const QColor &color,
                      const QVector<qreal> &dashPattern);

    void writeData(QDataStream &out, int shapeSaveFlag, double pageWidth, double boardHeight) override;
    void updateGeometry() override;
    QList<QPointer<BaseItemData>> eraseByPath(QPointer<VyoController> controller, const QPainterPath &eraserPath,
                                              bool &erased) override;
    QVector<ContourPointPair> getContourPoints() const override;
    QVector<VyoXTabletPoint> getPoints() const override;
    void setLineWidth(int width) override;
    // The end starts one unit right of and below the start.
    void startPoint(const VyoXTabletPoint &sample) override;
    void addPoints(const QVector<VyoXTabletPoint> &samples) override;

    void updateView(bool keepPosition = false);

private:
    ItemViewRectangle *rectangleView() const;

    QPointF m_startPoint;
    QPointF m_endPoint;
};

} // namespace VyoPainterBase
