/*
 * Fixes the line-width record's type and marks it as one-shot, stage 3.
 */
#include "OperateDataChangeLineWidth.h"

namespace VyoPainterBase {

OperateDataChangeLineWidth::OperateDataChangeLineWidth(const OperateParams &params)
    : OperateDataBase(OperateTypeChangeLineWidth, params, 3)
{
}

} // namespace VyoPainterBase
