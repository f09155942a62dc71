#pragma once

#include "VyoPainterBase/interface/VyoXTabletPoint.h"

#include <QPainterPath>
#include <QVector>

#include <functional>

namespace VyoPainterBase {

// The eraser's walk along a stroke's samples (in scene coordinates): the
// runs of samples outside the eraser path become pieces, a long segment is
// probed every step for where it enters or leaves the path, and a segment
// wholly under the eraser is skipped. Chalk and pressure strokes cut
// themselves with it.
class StrokeEraseWalk
{
public:
    using KeepPiece = std::function<void(const QVector<VyoXTabletPoint> &)>;

    StrokeEraseWalk(const QPainterPath &eraser, double step, KeepPiece keepPiece);

    // Hands every piece to keepPiece and tells whether the eraser took
    // anything; a stroke the eraser misses gives no piece.
    bool walk(const QVector<VyoXTabletPoint> &samples);

private:
    bool contains(const QPointF &point) const { return m_eraser.contains(point); }
    void step(const VyoXTabletPoint &to);
    // The whole segment lies under the eraser, probed about once a unit.
    bool segmentInside(const QPointF &from, const QPointF &to) const;
    // Every change between inside and outside along a long segment ends or
    // starts a piece at the crossing.
    void walkCrossings(const VyoXTabletPoint &to);
    // The first probe at step, 2 step, ... short of the segment's end whose
    // side of the eraser differs from the walk's; its pressure is the mean.
    bool findCrossing(const VyoXTabletPoint &from, const VyoXTabletPoint &to, bool fromInside,
                      VyoXTabletPoint *crossing) const;
    void closePiece();

    const QPainterPath &m_eraser;
    double m_step;
    KeepPiece m_keepPiece;
    QVector<VyoXTabletPoint> m_piece;
    VyoXTabletPoint m_from;
    bool m_inside = false;
    bool m_cut = false;
};

} // namespace VyoPainterBase
