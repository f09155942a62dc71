/*
 * Builds a move record with the caller's option, no items and a zero offset.
 */
#include "OperateDataMove.h"

namespace VyoPainterBase {

OperateDataMove::OperateDataMove(const OperateParams &params, int option)
    : OperateDataBase(OperateTypeMove, params, option)
{
}

} // namespace VyoPainterBase
