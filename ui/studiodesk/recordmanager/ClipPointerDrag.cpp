/*
 * Answers where a press or a drag lands on the strip, from the pieces' kept parts and the
 * pointer's place, and changes neither. A press is tested against the pointer's own rectangle
 * first and then against the pieces. A drag step looks for a piece under the drag and falls back
 * to the current piece's kept end.
 */
#include "ClipPointerDrag.h"

#include "studiodesk/recordmanager/SegmentData.h"
#include "studiodesk/recordmanager/VideoSegmentItem.h"
#include "studiodesk/sceneshow/graphicspart/PointerItem.h"

#include <QRectF>

QString ClipPointerDrag::pieceAt(const Items &items, const QPointF &scenePos)
{
    // Pieces are tried in id order, not playing order; if two claim the point, the smaller id
    // wins.
    for (auto it = items.constBegin(); it != items.constEnd(); ++it) {
        if (it.value()->isOnNormalPart(scenePos))
            return it.key();
    }
    return QString();
}

QString ClipPointerDrag::pressedPiece(const Items &items, const VideoSegmentItem &current, const PointerItem &pointer,
                                      const QPointF &scenePos)
{
    const QRectF pointerRect(pointer.pos(), pointer.boundingRect().size());
    if (!pointerRect.contains(scenePos))
        return pieceAt(items, scenePos);
    if (current.segmentState() == SegmentData::Deleted)
        return QString();
    return current.segmentId();
}

ClipPointerDrag::Step ClipPointerDrag::dragStep(const Items &items, VideoSegmentItem *current,
                                                const PointerItem &pointer, const QPointF &movePos)
{
    Step step;
    // Only the drag's x counts: at the pointer's centre height, a hand straying above or below the
    // strip still finds the piece.
    const QPointF onCentre(movePos.x(), pointer.getSceneCenter().y());
    const QString id = pieceAt(items, onCentre);
    if (!id.isEmpty()) {
        step.kind = Step::OverPiece;
        step.id = id;
        step.item = items.value(id);
        step.pointerPos = QPointF(movePos.x(), pointer.y());
        step.markerPos = onCentre;
        step.time = step.item->timeAtScenePos(onCentre);
        return step;
    }
    if (!current)
        return step;
    QPointF edge;
    qint64 time = 0;
    const bool towardsEnd = movePos.x() > pointer.x();
    const bool found = towardsEnd ? current->normalEndPoint(edge, time) : current->normalStartPoint(edge, time);
    // qFuzzyCompare() compares relatively and is no use against 0, hence the 1 on both sides. A
    // pointer already at the edge gives None.
    if (!found || qFuzzyCompare(edge.x() + 1, pointer.x() + 1))
        return step;
    step.kind = Step::AtKeptEnd;
    step.id = current->segmentId();
    step.item = current;
    step.pointerPos = QPointF(edge.x(), 0);
    step.markerPos = edge;
    step.time = time;
    return step;
}
