#pragma once

#include "VyoPainterBase/controller/operate/BaseOperate.h"

namespace VyoPainterBase {

// Resizes items by a handle of the selection (operate type 4): one resize command
// per stage, all under the operation's one id.
class OperateChangeSize : public BaseOperate
{
    Q_OBJECT

public:
    OperateChangeSize(const OperateParams &params, int option, BoardControl *controller);

    void startOperate(OperateDataBase &record) override;
    void moveOperate(OperateDataBase &record) override;
    void endOperate(OperateDataBase &record) override;

private:
    void sendStage(OperateDataBase &record, int stage);
};

} // namespace VyoPainterBase
