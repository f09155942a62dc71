#pragma once

#include "VyoPainterBase/controller/operate/BaseOperate.h"

namespace VyoPainterBase {

// Turns items by the rotate handle (operate type 7): one rotate command per
// stage from the record's entries, all under the operation's one id. The
// handle computes centres and angles; this only carries them.
class OperateRotate : public BaseOperate
{
    Q_OBJECT

public:
    OperateRotate(const OperateParams &params, int option, BoardControl *controller);

    void startOperate(OperateDataBase &record) override;
    void moveOperate(OperateDataBase &record) override;
    void endOperate(OperateDataBase &record) override;

private:
    void sendStage(OperateDataBase &record, int stage);
};

} // namespace VyoPainterBase
