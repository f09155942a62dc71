#pragma once

#include "VyoPainterBase/interface/VyoXUuid.h"
#include "VyoPainterBase/controller/operate/BaseOperate.h"

#include <QMap>
#include <QPointF>

namespace VyoPainterBase {

// Drags items (operate type 2): one move command per stage under the
// operation's one id, each carrying every item's start position plus the
// offset reached so far.
class OperateMove : public BaseOperate
{
    Q_OBJECT

public:
    OperateMove(const OperateParams &params, int option, BoardControl *controller);

    void startOperate(OperateDataBase &record) override;
    void moveOperate(OperateDataBase &record) override;
    void endOperate(OperateDataBase &record) override;

private:
    void sendOffset(OperateDataBase &record, bool completed);

    QMap<VyoXUuid, QPointF> m_items;
};

} // namespace VyoPainterBase
