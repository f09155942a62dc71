/*
 * Sets type and option only; the pinch's values live in the ScaleGestureFields base and are filled
 * in later.
 */
#include "OperateDataTwoHandleScal.h"

namespace VyoPainterBase {

OperateDataTwoHandleScal::OperateDataTwoHandleScal(const OperateParams &params, int option)
    : OperateDataBase(OperateTypeTwoHandleScal, params, option)
{
}

} // namespace VyoPainterBase
