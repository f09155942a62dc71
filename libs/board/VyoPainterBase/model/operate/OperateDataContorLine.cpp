/*
 * Builds the marker record with the caller's option. The item is held weakly, so getItem returns
 * null once it is destroyed.
 */
#include "OperateDataContorLine.h"

#include "VyoPainterBase/model/itemData/BaseItemData.h"

namespace VyoPainterBase {

OperateDataContorLine::OperateDataContorLine(const OperateParams &params, int option)
    : OperateDataBase(OperateTypeContorLine, params, option)
{
}

} // namespace VyoPainterBase
