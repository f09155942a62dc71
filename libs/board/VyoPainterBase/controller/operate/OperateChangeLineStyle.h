#pragma once

#include "VyoPainterBase/controller/operate/BaseOperate.h"

namespace VyoPainterBase {

// Changes the dash style of the listed items (operate type 58), keeping their width.
class OperateChangeLineStyle : public BaseOperate
{
    Q_OBJECT

public:
    OperateChangeLineStyle(const OperateParams &params, int option, BoardControl *controller);

    void doOperate(OperateDataBase &record) override;
};

} // namespace VyoPainterBase
