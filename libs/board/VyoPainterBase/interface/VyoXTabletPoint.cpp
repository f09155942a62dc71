/*
 * Fills a pen sample from its positions and time; pressure keeps its member default.
 */
#include "VyoXTabletPoint.h"

namespace VyoPainterBase {

VyoXTabletPoint::VyoXTabletPoint(const QPointF &scenePos, int timestamp, const QPointF &globalPos)
    : m_timestamp(timestamp)
    , m_globalPos(globalPos)
    , m_x(scenePos.x())
    , m_y(scenePos.y())
{
}

} // namespace VyoPainterBase
