/*
 * Draws a compass arc as a trace line whose points are computed from centre, radius and angles.
 * The start sends the begin command and the points swept so far, moves add the stretch from the
 * last angle to the new one, and the end either closes the stroke or replaces it by a circle item.
 * Moves and end are ignored until a begin has been sent. Values that are not finite are kept out
 * of the geometry.
 */
#include "OperateDrawArc.h"

#include "VyoPainterBase/command/CommandDraw.h"
#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/BoardViewFace.h"
#include "VyoPainterBase/model/operate/OperateDataDrawArc.h"

#include <QDateTime>
#include <QtMath>

#include <cmath>

namespace VyoPainterBase {

namespace {

const double kFullTurn = 360.0;

// Gives computed points full pressure, since no pen reading stands behind them.
VyoXTabletPoint arcSample(const QPointF &point)
{
    VyoXTabletPoint sample(point, int(QDateTime::currentMSecsSinceEpoch()), QPointF());
    sample.setPressure(1.0);
    return sample;
}

// The point of the circle at the angle (degrees, counter-clockwise on screen).
QPointF circlePoint(const QPointF &centre, double radius, double angle)
{
    const double radians = qDegreesToRadians(angle);
    // Screen y grows downward, hence the minus: at centre (0,0) and radius 10, an angle of 90
    // gives (0,-10).
    return QPointF(centre.x() + radius * std::cos(radians), centre.y() - radius * std::sin(radians));
}

bool finiteArc(const QPointF &centre, double radius, double angle)
{
    return std::isfinite(centre.x()) && std::isfinite(centre.y()) && std::isfinite(radius) && std::isfinite(angle);
}

} // namespace

const char *const OperateDrawArc::kMaxSamplesKey = "drawArc/maxSamples";

OperateDrawArc::OperateDrawArc(const OperateParams &params, int option, BoardControl *controller)
    : BaseOperate(OperateTypeDrawArc, params, option, controller)
{
}

// Returns points from one angle to the other, both ends included, and never more than maxSamples.
// Equal angles, values that are not finite or a bound below 2 give an empty list.
QVector<VyoXTabletPoint> OperateDrawArc::arcPoints(const QPointF &centre, double radius, double from, double to,
                                                   int maxSamples)
{
    if (from == to || !finiteArc(centre, radius, from) || !std::isfinite(to) || maxSamples < 2)
        return {};
    // At most one full turn in either direction: from 0 to 450 is drawn as 360.
    const double sweep = qBound(-kFullTurn, to - from, kFullTurn);
    // The true circle, by angle: evenly spaced along its length, as a path
    // of curves only approximates, and cheap at any radius.
    const double length = std::abs(qDegreesToRadians(sweep) * radius);
    // Finite inputs can still overflow when multiplied.
    if (!std::isfinite(length))
        return {};
    // One sample more than the steps below the length: the end.
    const double step = qMax(kSampleStep, length / (maxSamples - 1));
    QVector<VyoXTabletPoint> samples;
    // A radius of 0 gives length 0: the loop is skipped, so nothing is divided by zero, and only
    // the end point remains.
    for (int i = 0; i < maxSamples - 1 && i * step < length; ++i)
        samples.append(arcSample(circlePoint(centre, radius, from + sweep * i * step / length)));
    samples.append(arcSample(circlePoint(centre, radius, from + sweep)));
    return samples;
}

int OperateDrawArc::maxSamples() const
{
    const BoardViewFace *view = controller() ? controller()->getViewFace() : nullptr;
    const int bound = view ? view->getSetting(QLatin1String(kMaxSamplesKey), kDefaultMaxSamples).toInt()
                           : kDefaultMaxSamples;
    // arcPoints returns nothing for a bound below 2, so such a setting falls back to the default.
    return bound >= 2 ? bound : kDefaultMaxSamples;
}

std::shared_ptr<CommandDraw> OperateDrawArc::makeDraw()
{
    return std::dynamic_pointer_cast<CommandDraw>(makeCommand(CommandTypeDraw, getCommandId()));
}

void OperateDrawArc::startOperate(OperateDataBase &base)
{
    auto *record = qobject_cast<OperateDataDrawArc *>(&base);
    if (!record || record->getOperateType() != OperateTypeDrawArc || !controller())
        return;
    // Checked before any member changes, so a rejected record leaves the state untouched.
    if (!finiteArc(record->getCentre(), record->getRadius(), record->getStartAngle())
        || !std::isfinite(record->getEndAngle()))
        return;
    controller()->setContextChanged(true);
    m_centre = record->getCentre();
    m_radius = record->getRadius();
    m_itemId = record->getItemId();
    const LineParam line = record->getLineParam();
    m_width = line.lineWidth();
    m_color = line.lineColor();
    m_dashPattern = controller()->getLineStyleData(line.lineStyle(), m_width);
    m_currentAngle = record->getEndAngle();

    QVector<VyoXTabletPoint> points =
        arcPoints(m_centre, m_radius, record->getStartAngle(), m_currentAngle, maxSamples());
    // An arc of no sweep yet still begins its stroke: at its start point.
    if (points.isEmpty())
        points.append(arcSample(circlePoint(m_centre, m_radius, record->getStartAngle())));
    // The next stretch starts from here.
    m_lastAngle = m_currentAngle;

    const std::shared_ptr<CommandDraw> begin = makeDraw();
    if (!begin)
        return;
    BoardViewFace *view = controller()->getViewFace();
    if (view && view->isSupportDistancePressLine()) {
        VYOBezierConfig config = view->localConfigToconfig(false);
        config.headPointNumber = 0;
        config.tipPointNumber = 0;
        config.enableEndPointFix = false;
        // Equal minimum and maximum scales leave the pen width no room to vary along the arc.
        config.minPenWidthScale = 1.0;
        config.maxPenWidthScale = 1.0;
        config.firstPointScale = 0;
        begin->setBezierParam(config);
    }
    // takeFirst also removes the point from the list, so the points command below does not repeat
    // it.
    begin->initBegin(ItemTypeTraceLine, points.takeFirst(), m_itemId, record->getZValue(), m_width, m_color,
                     m_dashPattern, true);
    sendCommand(begin);
    // Set only once the begin is sent; moveOperate and endOperate depend on it.
    m_started = true;
    if (const std::shared_ptr<CommandDraw> rest = makeDraw()) {
        rest->initPoints(m_itemId, ItemTypeTraceLine, points);
        sendCommand(rest);
    }
}

void OperateDrawArc::moveOperate(OperateDataBase &base)
{
    auto *record = qobject_cast<OperateDataDrawArc *>(&base);
    if (!record || record->getOperateType() != OperateTypeDrawArc || !m_started)
        return;
    // An angle that is not finite is passed over, and the arc keeps its last good one.
    if (std::isfinite(record->getEndAngle()))
        m_currentAngle = record->getEndAngle();
    extendArc();
}

// Sends the stretch between the last and the current angle. Its first point repeats the previous
// end, so the pieces join; with an unchanged angle the command goes out with no points.
void OperateDrawArc::extendArc()
{
    const QVector<VyoXTabletPoint> points = arcPoints(m_centre, m_radius, m_lastAngle, m_currentAngle, maxSamples());
    m_lastAngle = m_currentAngle;
    if (const std::shared_ptr<CommandDraw> more = makeDraw()) {
        more->initPoints(m_itemId, ItemTypeTraceLine, points);
        sendCommand(more);
    }
}

void OperateDrawArc::finishArc()
{
    if (const std::shared_ptr<CommandDraw> end = makeDraw()) {
        end->initEnd(m_itemId, ItemTypeTraceLine, QString());
        sendCommand(end);
    }
}

void OperateDrawArc::endOperate(OperateDataBase &base)
{
    auto *record = qobject_cast<OperateDataDrawArc *>(&base);
    if (!record || record->getOperateType() != OperateTypeDrawArc || !m_started || !controller())
        return;
    if (std::isfinite(record->getEndAngle()))
        m_currentAngle = record->getEndAngle();
    // No angle matters for a full circle, so 0.0 fills that argument. A centre or radius that is
    // not finite falls through to the ordinary end.
    if (record->getToCircle() && finiteArc(record->getCentre(), record->getRadius(), 0.0)) {
        replaceByCircle(*record);
        return;
    }
    extendArc();
    finishArc();
}

// Sends the circle under a new command id and item id at the top z value, then a package that
// links it with the arc's item. This path does not call finishArc.
void OperateDrawArc::replaceByCircle(const OperateDataDrawArc &record)
{
    const VyoXUuid circleId = controller()->createItemId();
    const VyoXUuid drawId = controller()->createCommandId();
    const QPointF centre = record.getCentre();
    // The circle is given by opposite corners of its bounding square: centre (100,100) and radius
    // 40 give (60,60) and (140,140).
    const QPointF corner(record.getRadius(), record.getRadius());
    sendShapeBatch(drawId, ItemTypeCircle, circleId, controller()->nextTopZValue(), m_width, m_color, m_dashPattern,
                   {arcSample(centre - corner), arcSample(centre + corner)});
    sendReplacementPackage(drawId, m_itemId, circleId, false);
}

} // namespace VyoPainterBase
