#pragma once

#include "VyoPainterBase/controller/operate/BaseOperate.h"

namespace VyoPainterBase {

// Erases (operate type 15): one eraser command per stage under the
// operation's one id; the eraser manager applies them. A confirmed end
// cuts the touched items along the eraser's trail.
class OperateEraser : public BaseOperate
{
    Q_OBJECT

public:
    OperateEraser(const OperateParams &params, int option, BoardControl *controller);

    void startOperate(OperateDataBase &record) override;
    void moveOperate(OperateDataBase &record) override;
    void endOperate(OperateDataBase &record) override;

private:
    void sendStage(OperateDataBase &record, int stage);
};

} // namespace VyoPainterBase
