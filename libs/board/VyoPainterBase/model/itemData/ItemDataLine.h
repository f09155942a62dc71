#pragma once

#include "VyoPainterBase/model/itemData/BaseItemData.h"

#include <QPolygonF>
#include <QTransform>

namespace VyoPainterBase {

// The base of every item drawn point by point: strokes, chalk, markers,
// polylines and the dragged shapes. The drawing code feeds samples in through
// startPoint and addPoints; distance-pressure strokes also take outline
// pieces. Samples that are no valid points (NaN, infinite, beyond the
// coordinate limit) change nothing.
class ItemDataLine : public BaseItemData
{
    Q_OBJECT

public:
    using BaseItemData::BaseItemData;

    QVector<VyoXTabletPoint> getPoints() const override { return {}; }

    // Ellipses and circles take it as the from-centre flag.
    virtual void setDrawMode(int mode) { Q_UNUSED(mode) }
    virtual void startPoint(const VyoXTabletPoint &sample) { Q_UNUSED(sample) }
    // Forgets the points of a stroke that keeps them, so the next
    // startPoint begins it anew (a resize replaces all of them).
    virtual void restartPoints() {}
    virtual void addPoints(const QVector<VyoXTabletPoint> &samples) { Q_UNUSED(samples) }
    virtual void truncateOutline(unsigned index) { Q_UNUSED(index) }
    virtual void addOutlinePolygon(int index, const QVector<QPointF> &polygon, double widthScale)
    {
        Q_UNUSED(index)
        Q_UNUSED(polygon)
        Q_UNUSED(widthScale)
    }
    virtual void addOutlinePath(int index, double widthScale, bool flag, const QPainterPath &path)
    {
        Q_UNUSED(index)
        Q_UNUSED(widthScale)
        Q_UNUSED(flag)
        Q_UNUSED(path)
    }

    // quint16 count, then x and y of each scene point as fractions of the page
    // width and the board height (floats). The count never exceeds what one
    // record holds; a longer item is written in pieces by writeCommon.
    void writeScenePoints(QDataStream &out, double pageWidth, double boardHeight) const;

protected:
    // The positions of the samples that are valid points.
    QVector<QPointF> validPositions(const QVector<VyoXTabletPoint> &samples) const;
    // Samples at the positions, stamped now, with pressure 1.0.
    static QVector<VyoXTabletPoint> samplesAt(const QVector<QPointF> &positions);
    static QTransform rotationAbout(const QPointF &centre, double degrees);
    // Vertex pairs of the four corners (from the top-left clockwise) and the
    // matching corners of the scene bounding rectangle.
    QVector<ContourPointPair> cornerPairs(const QPolygonF &corners) const;
    // cornerPairs of the box turned by the item's rotation about its centre.
    QVector<ContourPointPair> rotatedBoxContour(const QRectF &box) const;
    // The repaint area takes in the view's old and new area, with a margin
    // while the shape is still being drawn.
    void noteShapeRepaint(const QRectF &oldArea);

    // The samples where the board shows them (rotation and moves included),
    // stamped now, with their pressures (the first one's only when asked);
    // none without a graphics item.
    QVector<VyoXTabletPoint> sceneSamples(bool firstKeepsPressure) const;
    // Cuts the stroke along the eraser path, walking its scene samples in
    // steps of the given length: what lies outside becomes new strokes of
    // this kind (newPiece) with new ids on top of the board. An eraser that
    // takes nothing changes nothing.
    QList<QPointer<BaseItemData>> cutByEraser(QPointer<BoardControl> controller, const QPainterPath &eraserPath,
                                              double step, bool firstKeepsPressure, bool &erased) const;
    // An empty stroke of this kind, width, colour, dash pattern and lock
    // word; none for kinds the eraser does not cut.
    virtual ItemDataLine *newPiece(const VyoXUuid &id, int zValue) const;
};

} // namespace VyoPainterBase
