/*
 * Splits a stroke into the pieces an eraser path leaves over. walk sends the samples one by one
 * through step, which compares each with the side of the eraser the walk is on, looks for
 * crossings inside long segments and grows or closes the current piece. Finished pieces leave
 * through the callback in stroke order.
 */
#include "StrokeEraseWalk.h"

#include <QDateTime>
#include <QLineF>

namespace VyoPainterBase {

// The eraser path is held by reference, so it must outlive this object. The step must be above
// zero, or the probing along a segment would not advance.
StrokeEraseWalk::StrokeEraseWalk(const QPainterPath &eraser, double step, KeepPiece keepPiece)
    : m_eraser(eraser)
    , m_step(step)
    , m_keepPiece(std::move(keepPiece))
{
}

bool StrokeEraseWalk::walk(const QVector<VyoXTabletPoint> &samples)
{
    if (samples.isEmpty())
        return false;
    m_from = samples.first();
    m_inside = contains(m_from.pos());
    m_cut = m_inside;
    if (!m_inside)
        m_piece.append(m_from);
    for (int index = 1; index < samples.size(); ++index)
        step(samples.at(index));
    // A missed stroke returns with its samples still in m_piece and not handed over, so each walk
    // needs a fresh object.
    if (!m_cut)
        return false;
    closePiece();
    return true;
}

void StrokeEraseWalk::step(const VyoXTabletPoint &to)
{
    const bool inside = contains(to.pos());
    if (QLineF(m_from.pos(), to.pos()).length() > m_step) {
        // Without this test a long segment under the eraser would go through the coarser crossing
        // probes. m_cut is already set whenever the walk is inside.
        if (m_inside && segmentInside(m_from.pos(), to.pos())) {
            m_from = to;
            return;
        }
        walkCrossings(to);
    }
    // Settles the end sample, also when the side changed after the last probe: with step 5 and
    // length 12 the probes sit at 5 and 10, so a change at 11 shows only here.
    if (inside) {
        m_cut = true;
        closePiece();
    } else {
        m_piece.append(to);
    }
    m_from = to;
    m_inside = inside;
}

bool StrokeEraseWalk::segmentInside(const QPointF &from, const QPointF &to) const
{
    const QLineF segment(from, to);
    const double length = segment.length();
    if (length <= 1.0)
        return contains(from) && contains(to);
    // The last probe is clamped to the end: length 2.5 is tested at 0, 1, 2 and 2.5.
    for (int k = 0; k <= length + 1; ++k) {
        if (!contains(segment.pointAt(qBound(0.0, k / length, 1.0))))
            return false;
    }
    return true;
}

void StrokeEraseWalk::walkCrossings(const VyoXTabletPoint &to)
{
    bool walkInside = m_inside;
    VyoXTabletPoint from = m_from;
    VyoXTabletPoint crossing;
    while (findCrossing(from, to, walkInside, &crossing)) {
        m_cut = true;
        // The crossing belongs to the outside run in both directions: entering, it ends the piece
        // closed below; leaving, it is the first point of a new one.
        m_piece.append(crossing);
        if (!walkInside)
            closePiece();
        walkInside = !walkInside;
        // Probing restarts from the crossing, so the rest of the segment gets shorter each round
        // and the loop ends.
        from = crossing;
    }
}

bool StrokeEraseWalk::findCrossing(const VyoXTabletPoint &from, const VyoXTabletPoint &to, bool fromInside,
                                   VyoXTabletPoint *crossing) const
{
    const QLineF segment(from.pos(), to.pos());
    const double length = segment.length();
    for (double along = m_step; along < length; along += m_step) {
        const QPointF probe = segment.pointAt(along / length);
        if (contains(probe) == fromInside)
            continue;
        *crossing = VyoXTabletPoint(probe, int(QDateTime::currentMSecsSinceEpoch()), QPointF());
        crossing->setPressure((from.pressure() + to.pressure()) / 2.0);
        return true;
    }
    return false;
}

void StrokeEraseWalk::closePiece()
{
    // Two inside samples in a row close twice; the callback still sees no empty piece.
    if (m_piece.isEmpty())
        return;
    m_keepPiece(m_piece);
    m_piece.clear();
}

} // namespace VyoPainterBase
