#pragma once

#include "VyoPainterBase/controller/operate/BaseOperate.h"

namespace VyoPainterBase {

// Changes the line width of the listed items (operate type 57), a dashed item's
// pattern following the new width.
class OperateChangeLineWidth : public BaseOperate
{
    Q_OBJECT

public:
    OperateChangeLineWidth(const OperateParams &params, int option, BoardControl *controller);

    void doOperate(OperateDataBase &record) override;
};

} // namespace VyoPainterBase
