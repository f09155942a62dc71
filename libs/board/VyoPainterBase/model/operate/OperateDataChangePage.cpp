/*
 * Fixes the page-turn record's type and marks it as one-shot, stage 3.
 */
#include "OperateDataChangePage.h"

namespace VyoPainterBase {

OperateDataChangePage::OperateDataChangePage(const OperateParams &params)
    : OperateDataBase(OperateTypeChangePage, params, 3)
{
}

} // namespace VyoPainterBase
