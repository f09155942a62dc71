#pragma once

#include "VyoPainterBase/controller/operate/BaseOperate.h"

namespace VyoPainterBase {

// Turns the board to a page and tells the other boards (operate type 50):
// one page command with the view's screen and whether it turns in step.
class OperateChagePage : public BaseOperate
{
    Q_OBJECT

public:
    OperateChagePage(const OperateParams &params, int option, BoardControl *controller);

    void doOperate(OperateDataBase &record) override;
};

} // namespace VyoPainterBase
