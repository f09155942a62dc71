/*
 * Builds the layer-change record with the fixed option 3; until setAction is called the action
 * stays 0, which changes nothing.
 */
#include "OperateDataChangeZValue.h"

namespace VyoPainterBase {

OperateDataChangeZValue::OperateDataChangeZValue(const OperateParams &params)
    : OperateDataBase(OperateTypeChangeZValue, params, 3)
{
}

} // namespace VyoPainterBase
