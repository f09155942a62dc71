#pragma once

#include "VyoPainterBase/datatype/BezierStrokeParam.h"
#include "VyoPainterBase/model/itemData/ItemDataLine.h"

namespace VyoPainterBase {

class ItemViewDistancePressureLine;

// A stroke of a board that asks for distance-pressure strokes (item types 0
// and 10): its samples, its smoothing parameters, its centre line and its
// record. A dashed stroke is drawn along its centre line; the filled
// outline of a solid one comes from the outline builder, which this library
// does not have yet, so a solid one shows its live segment only.
class ItemDataDistancePressureLine : public ItemDataLine
{
    Q_OBJECT

public:
    ItemDataDistancePressureLine(int itemType, const VyoXUuid &id, int zValue, int lineWidth, const QColor &color,
                                 const QVector<qreal> &dashPattern);

    // True until the first live-segment preview.
    bool isEmpty() const override { return !m_previewed; }
    void writeData(QDataStream &out, int shapeSaveFlag, double pageWidth, double boardHeight) override;
    void updateGeometry() override;
    QVector<VyoXTabletPoint> getPoints() const override { return m_points; }
    void addPoint(const VyoXTabletPoint &sample) override;
    // Nothing while Shift is held: the stroke pauses.
    QVector<VyoXTabletPoint> filterPoint(const VyoXTabletPoint &sample, int modifiers) override;
    void setLineWidth(int width) override;
    void startPoint(const VyoXTabletPoint &sample) override;
    void addPoints(const QVector<VyoXTabletPoint> &samples) override;

    void setBezierParam(const BezierStrokeParam &param) { m_strokeParam = param; }
    BezierStrokeParam getBezierParam() const { return m_strokeParam; }

private:
    ItemViewDistancePressureLine *pressureView() const;
    void rebuildCentrePath();
    void updateView(bool keepPosition, const QPainterPath &pendingPath);

    BezierStrokeParam m_strokeParam;
    QVector<VyoXTabletPoint> m_points;
    bool m_previewed = false;
    QPainterPath m_centrePath;
    QRectF m_outlineRect;
};

} // namespace VyoPainterBase
