#pragma once

#include "VyoPainterBase/controller/operate/BaseOperate.h"

namespace VyoPainterBase {

// Toggles the lock or the size lock of the listed items (operate type 5); audio
// and video keep theirs.
class OperateChangeLockOrLockSize : public BaseOperate
{
    Q_OBJECT

public:
    OperateChangeLockOrLockSize(const OperateParams &params, int option, BoardControl *controller);

    void doOperate(OperateDataBase &record) override;
};

} // namespace VyoPainterBase
