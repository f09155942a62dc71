/*
 * Fixes the batch record's type and marks it as one-shot, stage 3.
 */
#include "OperateDataBatchData.h"

namespace VyoPainterBase {

OperateDataBatchData::OperateDataBatchData(const OperateParams &params)
    : OperateDataBase(OperateTypeBatchData, params, 3)
{
}

} // namespace VyoPainterBase
