#pragma once

#include "VyoPainterBase/controller/operate/BaseOperate.h"

namespace VyoPainterBase {

// Moves the listed unlocked items to the top or bottom of the board or one step
// up or down (operate type 6), keeping their order among themselves.
class OperateChangeZValue : public BaseOperate
{
    Q_OBJECT

public:
    OperateChangeZValue(const OperateParams &params, int option, BoardControl *controller);

    void doOperate(OperateDataBase &record) override;
};

} // namespace VyoPainterBase
