#pragma once

#include "VyoPainterBase/controller/operate/BaseOperate.h"

namespace VyoPainterBase {

// Changes the fill colour of the listed items (operate type 9); a member of an arc
// shape (2316) fills the group's arcs instead.
class OperateChangeFillColor : public BaseOperate
{
    Q_OBJECT

public:
    OperateChangeFillColor(const OperateParams &params, int option, BoardControl *controller);

    void doOperate(OperateDataBase &record) override;
};

} // namespace VyoPainterBase
