/*
 * Collects the positions of an eraser gesture and turns them into the outline it has swept, kept
 * twice: the whole trail and the part added last. A local gesture enters through initBegin and
 * addPoint, a received one through decode. appendTrail folds a later step into the held command
 * and updates both outlines, while mergeFrom joins just the points and the stage. buildPath reuses
 * a trail once it is built, so steps that arrive after that must go through appendTrail to show in
 * it.
 */
#include "CommandEraser.h"

#include <QDataStream>

#include <cmath>

namespace VyoPainterBase {

CommandEraser::CommandEraser(const VyoXUuid &id)
    : CommandBase(CommandTypeEraser, id)
{
    m_trailPath.setFillRule(Qt::WindingFill);
    m_stepPath.setFillRule(Qt::WindingFill);
}

void CommandEraser::initBegin(const QPointF &position, const QSizeF &size, int erasing)
{
    setStage(0);
    m_size = size;
    m_points.append(position);
    m_erasing = quint8(erasing);
}

void CommandEraser::addPoint(const QPointF &position, int erasing)
{
    setStage(1);
    m_points.append(position);
    m_erasing = quint8(erasing);
}

QPointF CommandEraser::lastPoint() const
{
    return m_points.isEmpty() ? QPointF(-5000, -5000) : m_points.last();
}

QPainterPath CommandEraser::segmentPath(const QPointF &p0, const QPointF &p1, const QSizeF &size)
{
    // Both rectangles are centred on their positions, so the outline reaches half the eraser size
    // beyond them on each side.
    QRectF r1(QPointF(), size);
    r1.moveCenter(p1);
    QRectF r0(QPointF(), size);
    r0.moveCenter(p0);
    QVector<QPointF> corners;
    // The area swept by an upright rectangle is the hull of its two ends: six corners, picked by
    // the direction of travel. With size 10 x 10 from (0, 0) to (20, 20) the last branch gives
    // (25, 25), (15, 25), (-5, 5), (-5, -5), (5, -5), (25, 15) and back to (25, 25).
    if (std::abs(p1.x() - p0.x()) <= 1e-6 && std::abs(p1.y() - p0.y()) <= 1e-6) {
        corners = {r1.topLeft(), r1.topRight(), r1.bottomRight(), r1.bottomLeft(), r1.topLeft()};
    } else if (p1.x() <= p0.x() && p1.y() <= p0.y()) {
        corners = {r1.topLeft(),    r1.topRight(),   r0.topRight(), r0.bottomRight(),
                   r0.bottomLeft(), r1.bottomLeft(), r1.topLeft()};
    } else if (p1.x() <= p0.x()) {
        corners = {r1.bottomLeft(), r1.topLeft(),     r0.topLeft(),     r0.topRight(),
                   r0.bottomRight(), r1.bottomRight(), r1.bottomLeft()};
    } else if (p1.y() <= p0.y()) {
        corners = {r1.topRight(), r1.bottomRight(), r0.bottomRight(), r0.bottomLeft(),
                   r0.topLeft(),  r1.topLeft(),     r1.topRight()};
    } else {
        corners = {r1.bottomRight(), r1.bottomLeft(), r0.bottomLeft(), r0.topLeft(),
                   r0.topRight(),    r1.topRight(),   r1.bottomRight()};
    }
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.moveTo(corners.first());
    for (int i = 1; i < corners.size(); ++i)
        path.lineTo(corners.at(i));
    return path;
}

QPainterPath CommandEraser::buildPath()
{
    if (m_points.isEmpty())
        return QPainterPath();
    if (m_trailPath.isEmpty()) {
        m_trailPath = segmentPath(m_points.first(), m_points.first(), m_size);
        for (int i = 1; i < m_points.size(); ++i)
            m_trailPath = m_trailPath.united(segmentPath(m_points.at(i - 1), m_points.at(i), m_size));
        m_trailPath.setFillRule(Qt::WindingFill);
    }
    return m_trailPath;
}

QPainterPath CommandEraser::getPath()
{
    // Until a later step is folded in there is no step outline, so the whole trail stands in for
    // it.
    if (m_stepPath.isEmpty())
        m_stepPath = buildPath();
    return m_stepPath;
}

void CommandEraser::appendTrail(const std::shared_ptr<CommandBase> &next)
{
    const auto eraser = std::dynamic_pointer_cast<CommandEraser>(next);
    if (!eraser)
        return;
    if (m_points.isEmpty()) {
        // A gesture whose begin had no position starts its trail here.
        m_points = eraser->m_points;
        setStage(eraser->getStage());
        m_trailPath = QPainterPath();
        m_stepPath = QPainterPath();
        return;
    }
    m_stepPath = QPainterPath();
    m_stepPath.setFillRule(Qt::WindingFill);
    QPointF prev = m_points.last();
    // The trail must exist before the union at the end; a begin with one point seeds it with the
    // eraser's rectangle there.
    if (m_trailPath.isEmpty())
        m_trailPath = segmentPath(prev, prev, m_size);
    for (const QPointF &p : qAsConst(eraser->m_points)) {
        // Each segment starts where the one before ended, so the step joins the trail without a
        // gap.
        m_stepPath = m_stepPath.united(segmentPath(prev, p, m_size));
        m_points.append(p);
        prev = p;
    }
    m_stepPath.setFillRule(Qt::WindingFill);
    setStage(eraser->getStage());
    m_trailPath = m_trailPath.united(m_stepPath);
    m_trailPath.setFillRule(Qt::WindingFill);
}

QByteArray CommandEraser::encode() const
{
    // An end stage is complete with its header; other stages without a position give no bytes at
    // all.
    if (getStage() == 2)
        return CommandBase::encode();
    if (m_points.isEmpty())
        return QByteArray();
    QByteArray bytes = CommandBase::encode();
    QDataStream out(&bytes, QIODevice::WriteOnly | QIODevice::Append);
    out.setByteOrder(QDataStream::BigEndian);
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    if (getStage() == 0)
        out << normalizeX(m_size.width()) << normalizeY(m_size.height());
    // Just the newest position is written, even when merged steps have left several in the list.
    out << normalizeX(m_points.last().x()) << normalizeY(m_points.last().y());
    return bytes;
}

void CommandEraser::decode(QDataStream &in)
{
    CommandBase::decode(in);
    in.setFloatingPointPrecision(QDataStream::SinglePrecision);
    if (in.status() != QDataStream::Ok || getFormatVersion() > kFormatVersion || getStage() == 2)
        return;
    // A step ending right after the header carries no position.
    if (bytesLeft(in) == 0)
        return;
    double x = 0;
    double y = 0;
    // The size travels in the begin stage alone, ahead of the position, in the order encode writes
    // them.
    if (getStage() == 0) {
        in >> x >> y;
        requireFinite(in, {x, y});
        if (in.status() != QDataStream::Ok)
            return;
        m_size = QSizeF(denormalizeX(x), denormalizeY(y));
    }
    in >> x >> y;
    requireFinite(in, {x, y});
    if (in.status() != QDataStream::Ok)
        return;
    m_points.append(QPointF(denormalizeX(x), denormalizeY(y)));
}

void CommandEraser::mergeFrom(const std::shared_ptr<CommandBase> &next)
{
    const auto eraser = std::dynamic_pointer_cast<CommandEraser>(next);
    if (!eraser || eraser->getCommandType() != CommandTypeEraser)
        return;
    setStage(eraser->getStage());
    // An end stage changes the stage but adds no points.
    if (eraser->getStage() == 1)
        m_points += eraser->m_points;
}

} // namespace VyoPainterBase
