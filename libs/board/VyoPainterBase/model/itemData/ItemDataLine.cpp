/*
 * Holds the steps that point-based items share: writing scene points, making samples, pairing
 * corners, widening the repaint area and cutting strokes. In a cut, getPoints supplies the
 * samples, sceneSamples maps them to the scene, the walk hands back runs, and newPiece creates the
 * stroke each run fills. A kind that can be cut overrides both getPoints and newPiece; with the
 * defaults here a cut ends early and reports nothing erased.
 */
#include "ItemDataLine.h"

#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/utils/StrokeEraseWalk.h"

#include <QDataStream>
#include <QDateTime>
#include <QGraphicsItem>
#include <QPolygonF>

namespace VyoPainterBase {

namespace {

// How far the repaint area reaches beyond a shape being dragged out.
const qreal kDrawingRepaintMargin = 15.0;

} // namespace

void ItemDataLine::writeScenePoints(QDataStream &out, double pageWidth, double boardHeight) const
{
    const QVector<QPointF> points = getScenePoints();
    // The count written is that of the chosen range, not of all points, so a reader knows how many
    // pairs follow in this record.
    const PointRange range = recordPointRange(points.size());
    out << quint16(range.count);
    for (int index = range.first; index < range.first + range.count; ++index) {
        const QPointF &point = points.at(index);
        out << float(normalizeX(point.x(), pageWidth)) << float(normalizeY(point.y(), boardHeight));
    }
}

// Invalid samples are left out, so the result can be shorter than the input and its indexes need
// not match.
QVector<QPointF> ItemDataLine::validPositions(const QVector<VyoXTabletPoint> &samples) const
{
    QVector<QPointF> positions;
    positions.reserve(samples.size());
    for (const VyoXTabletPoint &sample : samples) {
        if (isValidSample(sample))
            positions.append(sample.pos());
    }
    return positions;
}

QVector<VyoXTabletPoint> ItemDataLine::samplesAt(const QVector<QPointF> &positions)
{
    // One stamp serves the whole batch, so its samples carry equal times.
    const int now = int(QDateTime::currentMSecsSinceEpoch());
    QVector<VyoXTabletPoint> samples;
    samples.reserve(positions.size());
    for (const QPointF &position : positions)
        samples.append(VyoXTabletPoint(position, now, QPointF()));
    return samples;
}

QTransform ItemDataLine::rotationAbout(const QPointF &centre, double degrees)
{
    QTransform transform;
    // Qt applies these steps to a point in reverse order: first to the origin, then the turn, then
    // back. About (10, 10) by 90 degrees, (12, 10) becomes (2, 0), then (0, 2), then (10, 12).
    transform.translate(centre.x(), centre.y());
    transform.rotate(degrees);
    transform.translate(-centre.x(), -centre.y());
    return transform;
}

QVector<ContourPointPair> ItemDataLine::cornerPairs(const QPolygonF &corners) const
{
    const QRectF scene = boundingRect();
    const QPointF sceneCorners[] = {scene.topLeft(), scene.topRight(), scene.bottomRight(), scene.bottomLeft()};
    QVector<ContourPointPair> pairs;
    // A polygon made from a rectangle has five points, the last repeating the first, so the loop
    // stops at four; a shorter polygon gives fewer pairs.
    for (int index = 0; index < 4 && index < corners.size(); ++index) {
        ContourPointPair pair;
        pair.boxPoint = ContourPoint(1, float(corners.at(index).x()), float(corners.at(index).y()), index);
        pair.scenePoint = ContourPoint(1, float(sceneCorners[index].x()), float(sceneCorners[index].y()), index);
        pairs.append(pair);
    }
    return pairs;
}

QVector<ContourPointPair> ItemDataLine::rotatedBoxContour(const QRectF &box) const
{
    return cornerPairs(rotationAbout(box.center(), getRotation()).map(QPolygonF(box)));
}

void ItemDataLine::noteShapeRepaint(const QRectF &oldArea)
{
    const QGraphicsItem *item = getGraphicsItem();
    QRectF area = item ? oldArea.united(item->sceneBoundingRect()) : oldArea;
    // The margin goes around what changed, so many moves do not widen it.
    if (!isModified())
        area.adjust(-kDrawingRepaintMargin, -kDrawingRepaintMargin, kDrawingRepaintMargin, kDrawingRepaintMargin);
    // The stored rectangle is only widened here, so areas noted by earlier calls stay covered.
    setBoundingRect(getBoundingRect().united(area));
}

QVector<VyoXTabletPoint> ItemDataLine::sceneSamples(bool firstKeepsPressure) const
{
    const QGraphicsItem *item = getGraphicsItem();
    if (!item)
        return {};
    const QTransform toScene = item->sceneTransform();
    const int now = int(QDateTime::currentMSecsSinceEpoch());
    const QVector<VyoXTabletPoint> samples = getPoints();
    QVector<VyoXTabletPoint> mapped;
    mapped.reserve(samples.size());
    for (int index = 0; index < samples.size(); ++index) {
        VyoXTabletPoint sample(toScene.map(samples.at(index).pos()), now, QPointF());
        // Without the flag the first sample keeps the pressure its constructor gave it, while
        // later ones always take over the stroke's own.
        if (index > 0 || firstKeepsPressure)
            sample.setPressure(samples.at(index).pressure());
        mapped.append(sample);
    }
    return mapped;
}

QList<QPointer<BaseItemData>> ItemDataLine::cutByEraser(QPointer<BoardControl> controller,
                                                        const QPainterPath &eraserPath, double step,
                                                        bool firstKeepsPressure, bool &erased) const
{
    // Cleared before the early return, so the caller never reads a stale value.
    erased = false;
    const QVector<VyoXTabletPoint> samples = sceneSamples(firstKeepsPressure);
    if (samples.isEmpty() || eraserPath.isEmpty() || !controller)
        return {};
    QList<QPointer<BaseItemData>> pieces;
    // The walk calls this for each run while it is under way, which is why the list is declared
    // before it and is complete only after the walk returns.
    StrokeEraseWalk walk(eraserPath, step, [&](const QVector<VyoXTabletPoint> &run) {
        // The samples are in scene coordinates already, so the rotation
        // stays behind.
        ItemDataLine *piece = newPiece(controller->createItemId(), controller->nextTopZValue());
        if (!piece)
            return;
        // The order matters: startPoint takes the first sample, addPoints the rest, and
        // updateGeometry comes last, when the points are complete. A run of one sample passes
        // addPoints an empty list.
        piece->setElementStatus(getElementStatus());
        piece->startPoint(run.first());
        piece->addPoints(run.mid(1));
        piece->updateGeometry();
        pieces.append(piece);
    });
    // The flag comes from the walk and not from the number of pieces, since a run for which
    // newPiece gives null adds none.
    erased = walk.walk(samples);
    return pieces;
}

ItemDataLine *ItemDataLine::newPiece(const VyoXUuid &id, int zValue) const
{
    Q_UNUSED(id)
    Q_UNUSED(zValue)
    return nullptr;
}

} // namespace VyoPainterBase
