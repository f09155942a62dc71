#pragma once

#include "VyoPainterBase/interface/LineParam.h"
#include "VyoPainterBase/interface/VyoXUuid.h"
#include "VyoPainterBase/model/operate/OperateDataBase.h"

#include <QPointF>

namespace VyoPainterBase {

// One stage of a circle arc drawn by a tool (operate type 65). The arc runs
// from the start angle over (end - start) degrees; an end record may ask
// for a full circle of its centre and radius instead.
class OperateDataDrawArc : public OperateDataBase
{
    Q_OBJECT

public:
    OperateDataDrawArc(const OperateParams &params, int option);

    void setStart(const VyoXUuid &itemId, int zValue, const LineParam &lineParam);
    void setArcGeometry(const QPointF &centre, double radius, double startAngle, double endAngle);
    void setAngle(double endAngle) { m_endAngle = endAngle; }
    void setArcStep(double endAngle, bool toCircle, const QPointF &centre, double radius);

    QPointF getCentre() const { return m_centre; }
    double getRadius() const { return m_radius; }
    double getStartAngle() const { return m_startAngle; }
    double getEndAngle() const { return m_endAngle; }
    bool getToCircle() const { return m_toCircle; }
    VyoXUuid getItemId() const { return m_itemId; }
    int getZValue() const { return m_zValue; }
    LineParam getLineParam() const { return m_lineParam; }

private:
    QPointF m_centre;
    double m_radius = 0.0;
    double m_startAngle = 0.0;
    double m_endAngle = 0.0;
    bool m_toCircle = false;
    VyoXUuid m_itemId;
    int m_zValue = 0;
    LineParam m_lineParam;
};

} // namespace VyoPainterBase
