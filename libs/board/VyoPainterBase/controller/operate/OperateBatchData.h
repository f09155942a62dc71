#pragma once

#include "VyoPainterBase/controller/operate/BaseOperate.h"

namespace VyoPainterBase {

// Replaces items in one undoable step (operate type 54): each added item is
// re-created on every board by draw commands under its own id, the deleted
// ones go in one delete command, and one package ties them together.
class OperateBatchData : public BaseOperate
{
    Q_OBJECT

public:
    OperateBatchData(const OperateParams &params, int option, BoardControl *controller);

    void doOperate(OperateDataBase &record) override;
};

} // namespace VyoPainterBase
