#pragma once

#include "VyoPainterBase/controller/operate/BaseOperate.h"

#include <QPointer>
#include <QRectF>

class QGraphicsObject;

namespace VyoPainterBase {

class BaseItemData;
class ItemDataShapeGroup;

// The equal-sides marker of a shape being drawn or resized (operate type
// 64): shown beside a rectangle, circle, ellipse or recognised shape while
// its width equals its height, removed otherwise and at the end.
class OPerateContorLine : public BaseOperate
{
    Q_OBJECT

public:
    OPerateContorLine(const OperateParams &params, int option, BoardControl *controller);
    ~OPerateContorLine() override;

    void startOperate(OperateDataBase &record) override;
    void moveOperate(OperateDataBase &record) override;
    void endOperate(OperateDataBase &record) override;

    QPointer<QGraphicsObject> marker() const { return m_marker; }
    // The rectangle of the last member that counts for the group's shape.
    static QRectF groupRect(const ItemDataShapeGroup &group);

private:
    void updateMarker();
    void showMarker(BaseItemData *target);
    void removeMarker();

    QPointer<QGraphicsObject> m_marker;
    QPointer<BaseItemData> m_item;
};

} // namespace VyoPainterBase
