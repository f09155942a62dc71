#pragma once

#include "VyoPainterBase/controller/operate/BaseOperate.h"

namespace VyoPainterBase {

// Changes the line colour of the listed items (operate type 8); a member of an arrow
// shape (1003), whose fill follows its line, also gets a fill command of its own id.
class OperateChangeColor : public BaseOperate
{
    Q_OBJECT

public:
    OperateChangeColor(const OperateParams &params, int option, BoardControl *controller);

    void doOperate(OperateDataBase &record) override;
};

} // namespace VyoPainterBase
