#pragma once

#include "VyoPainterBase/controller/operate/BaseOperate.h"

namespace VyoPainterBase {

// Changes a text box while it is typed in (operate type 13): one text
// command per stage under the operation's one id; the begin stage's text is
// the one an undo puts back.
class OperateChangeText : public BaseOperate
{
    Q_OBJECT

public:
    OperateChangeText(const OperateParams &params, int option, BoardControl *controller);

    void startOperate(OperateDataBase &record) override;
    void moveOperate(OperateDataBase &record) override;
    void endOperate(OperateDataBase &record) override;

private:
    void sendStage(OperateDataBase &record, int stage);
};

} // namespace VyoPainterBase
