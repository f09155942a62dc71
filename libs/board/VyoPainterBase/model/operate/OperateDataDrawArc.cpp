/*
 * Fills the stages of an arc gesture: identity and pen first, then the full geometry, then updates
 * of the end angle.
 */
#include "OperateDataDrawArc.h"

namespace VyoPainterBase {

OperateDataDrawArc::OperateDataDrawArc(const OperateParams &params, int option)
    : OperateDataBase(OperateTypeDrawArc, params, option)
{
}

void OperateDataDrawArc::setStart(const VyoXUuid &itemId, int zValue, const LineParam &lineParam)
{
    m_itemId = itemId;
    m_zValue = zValue;
    m_lineParam = lineParam;
}

// The angles are in degrees and stored as given, without normalising: 30 to 120 is a sweep of 90.
// The full-circle flag is left alone.
void OperateDataDrawArc::setArcGeometry(const QPointF &centre, double radius, double startAngle, double endAngle)
{
    m_centre = centre;
    m_radius = radius;
    m_startAngle = startAngle;
    m_endAngle = endAngle;
}

// Leaves the start angle untouched, so an end record that needs it must have it set through
// setArcGeometry.
void OperateDataDrawArc::setArcStep(double endAngle, bool toCircle, const QPointF &centre, double radius)
{
    m_endAngle = endAngle;
    m_toCircle = toCircle;
    m_centre = centre;
    m_radius = radius;
}

} // namespace VyoPainterBase
