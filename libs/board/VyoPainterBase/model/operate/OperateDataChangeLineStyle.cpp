/*
 * Fixes the line-style record's type and marks it as one-shot, stage 3.
 */
#include "OperateDataChangeLineStyle.h"

namespace VyoPainterBase {

OperateDataChangeLineStyle::OperateDataChangeLineStyle(const OperateParams &params)
    : OperateDataBase(OperateTypeChangeLineStyle, params, 3)
{
}

} // namespace VyoPainterBase
