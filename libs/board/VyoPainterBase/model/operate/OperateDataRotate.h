#pragma once

#include "VyoPainterBase/interface/VyoXUuid.h"
#include "VyoPainterBase/model/operate/OperateDataBase.h"

#include <QList>
#include <QMap>
#include <QPointF>

namespace VyoPainterBase {

// One item's rotation: about its centre in scene coordinates, in degrees.
struct ItemRotateInfo
{
    VyoXUuid id;
    QPointF centre;
    double angle = 0.0;
};

// The record of one stage of a rotation (operate type 7): at most one entry
// per item id.
class OperateDataRotate : public OperateDataBase
{
    Q_OBJECT

public:
    OperateDataRotate(const OperateParams &params, int option);

    // An id already present keeps its first entry.
    void addItem(const VyoXUuid &id, const QPointF &centre, double angle);
    // In ascending item id order.
    QList<ItemRotateInfo> getItems() const { return m_rotateItems.values(); }

private:
    QMap<VyoXUuid, ItemRotateInfo> m_rotateItems;
};

} // namespace VyoPainterBase
