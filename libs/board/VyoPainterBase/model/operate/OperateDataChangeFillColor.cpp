/*
 * Fixes the fill-colour record's type and marks it as one-shot, stage 3.
 */
#include "OperateDataChangeFillColor.h"

namespace VyoPainterBase {

OperateDataChangeFillColor::OperateDataChangeFillColor(const OperateParams &params)
    : OperateDataBase(OperateTypeChangeFillColor, params, 3)
{
}

} // namespace VyoPainterBase
