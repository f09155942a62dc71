/*
 * Fixes the lock record's type and marks it as one-shot, stage 3.
 */
#include "OperateDataChangeLockOrLockSize.h"

namespace VyoPainterBase {

OperateDataChangeLockOrLockSize::OperateDataChangeLockOrLockSize(const OperateParams &params)
    : OperateDataBase(OperateTypeChangeLockOrLockSize, params, 3)
{
}

} // namespace VyoPainterBase
