#pragma once

#include "VyoPainterBase/controller/operate/BaseOperate.h"
#include "VyoPainterBase/controller/operate/ItemScaleGeometry.h"

namespace VyoPainterBase {

// A recognised shape follows the pen that drew it (operate type 63): one
// resize command per stage, all under the operation's one id. An end without
// commit puts shapes back to their begin size; a report asks for usage
// event 14.
class OperateRecoDragScal : public BaseOperate
{
    Q_OBJECT

public:
    OperateRecoDragScal(const OperateParams &params, int option, BoardControl *controller);

    void startOperate(OperateDataBase &record) override;
    void moveOperate(OperateDataBase &record) override;
    void endOperate(OperateDataBase &record) override;

private:
    void sendScaled(OperateDataBase &record, int stage, bool commit);

    ItemScaleGeometry m_geometry{ItemScaleGeometry::Rule::DragWithPen};
    bool m_report = false;
};

} // namespace VyoPainterBase
