#pragma once

#include "VyoPainterBase/model/itemData/ItemDataLine.h"

namespace VyoPainterBase {

// A triangle (item type 9) through the first three points it is given; one
// point makes the sliver [p, p + (1, 1), p], two the line [p0, p1, p0]. Its
// record carries its fill colour; the eraser removes it whole.
class ItemDataTriangle : public ItemDataLine
{
    Q_OBJECT

public:
    ItemDataTriangle(int itemType, const VyoXUuid &id, int zValue, int lineWidth, const QColor &color,
                     const QVector<qreal> &dashPattern);

    void writeData(QDataStream &out, int shapeSaveFlag, double pageWidth, double boardHeight) override;
    // The origin goes to the top-left of the vertices.
    void updateGeometry() override;
    QList<QPointer<BaseItemData>> eraseByPath(QPointer<BoardControl> controller, const QPainterPath &eraserPath,
                                              bool &erased) override;
    QVector<ContourPointPair> getContourPoints() const override;
    QVector<VyoXTabletPoint> getPoints() const override;
    void setLineWidth(int width) override;
    // Starts the vertices afresh; samples that are no points are skipped.
    void startPoint(const VyoXTabletPoint &sample) override;
    void addPoints(const QVector<VyoXTabletPoint> &samples) override;

    const QVector<QPointF> &vertices() const { return m_vertices; }
    // The closed polygon drawn: the vertices, or the degenerate forms.
    QPolygonF trianglePolygon() const;

private:
    void rebuild(bool keepPosition);

    QVector<QPointF> m_vertices;
};

} // namespace VyoPainterBase
