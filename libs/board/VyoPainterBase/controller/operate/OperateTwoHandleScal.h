#pragma once

#include "VyoPainterBase/controller/operate/BaseOperate.h"
#include "VyoPainterBase/controller/operate/ItemScaleGeometry.h"

namespace VyoPainterBase {

// Two fingers pinch the selection (operate type 62): one resize command per
// stage, all under the operation's one id, every factor relative to the
// sizes at the pinch's start. The pinch's end keeps its last factor and
// reports usage event 14 once: its records carry neither a commit nor a
// report of their own.
class OperateTwoHandleScal : public BaseOperate
{
    Q_OBJECT

public:
    OperateTwoHandleScal(const OperateParams &params, int option, BoardControl *controller);

    void startOperate(OperateDataBase &record) override;
    void moveOperate(OperateDataBase &record) override;
    void endOperate(OperateDataBase &record) override;

private:
    // False when the record lists no usable item.
    bool sendScaled(OperateDataBase &record, int stage);

    ItemScaleGeometry m_geometry{ItemScaleGeometry::Rule::Pinch};
};

} // namespace VyoPainterBase
