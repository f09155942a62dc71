#pragma once

#include "VyoPainterBase/interface/VyoXUuid.h"
#include "VyoPainterBase/model/operate/OperateDataBase.h"

#include <QMap>
#include <QPointF>

namespace VyoPainterBase {

// One stage of dragging items (operate type 2): the begin record names the
// items with their start positions, the others the offset of the whole move
// so far.
class OperateDataMove : public OperateDataBase
{
    Q_OBJECT

public:
    OperateDataMove(const OperateParams &params, int option);

    void setItems(const QMap<VyoXUuid, QPointF> &startPositions) { m_startPositions = startPositions; }
    QMap<VyoXUuid, QPointF> getItems() const { return m_startPositions; }
    void setOffset(double dx, double dy)
    {
        m_dx = dx;
        m_dy = dy;
    }
    double getDx() const { return m_dx; }
    double getDy() const { return m_dy; }

private:
    QMap<VyoXUuid, QPointF> m_startPositions;
    double m_dx = 0.0;
    double m_dy = 0.0;
};

} // namespace VyoPainterBase
