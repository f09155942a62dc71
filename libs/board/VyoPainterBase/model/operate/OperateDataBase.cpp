/*
 * Stores the operate type, key and stage common to the input records.
 */
#include "OperateDataBase.h"

namespace VyoPainterBase {

OperateDataBase::OperateDataBase(int operateType, const OperateParams &params, int option)
    : m_operateType(operateType)
    , m_params(params)
    , m_option(option)
{
}

} // namespace VyoPainterBase
