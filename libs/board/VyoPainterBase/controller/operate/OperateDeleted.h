#pragma once

#include "VyoPainterBase/controller/operate/BaseOperate.h"

namespace VyoPainterBase {

// Deletes items by id (operate type 59) through one delete command; packaged,
// the command is sent in a batch and a package of its id follows, so undo
// brings the items back as one step. An empty list still sends the command.
class OperateDeleted : public BaseOperate
{
    Q_OBJECT

public:
    OperateDeleted(const OperateParams &params, int option, BoardControl *controller);

    void doOperate(OperateDataBase &record) override;
};

} // namespace VyoPainterBase
