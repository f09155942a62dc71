/*
 * Fixes the line-colour record's type and marks it as one-shot, stage 3.
 */
#include "OperateDataChangeColor.h"

namespace VyoPainterBase {

OperateDataChangeColor::OperateDataChangeColor(const OperateParams &params)
    : OperateDataBase(OperateTypeChangeColor, params, 3)
{
}

} // namespace VyoPainterBase
