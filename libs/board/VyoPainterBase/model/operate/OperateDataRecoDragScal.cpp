/*
 * Sets type and option only; the drag's values live in the ScaleGestureFields base and are filled
 * afterwards.
 */
#include "OperateDataRecoDragScal.h"

namespace VyoPainterBase {

OperateDataRecoDragScal::OperateDataRecoDragScal(const OperateParams &params, int option)
    : OperateDataBase(OperateTypeRecoDragScal, params, option)
{
}

} // namespace VyoPainterBase
