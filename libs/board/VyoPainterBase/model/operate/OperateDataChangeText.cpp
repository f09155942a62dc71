/*
 * Passes the change-text type and a starting option of 0 to the base; text and target stay empty
 * until set.
 */
#include "OperateDataChangeText.h"

namespace VyoPainterBase {

OperateDataChangeText::OperateDataChangeText(const OperateParams &params)
    : OperateDataBase(OperateTypeChangeText, params, 0)
{
}

} // namespace VyoPainterBase
