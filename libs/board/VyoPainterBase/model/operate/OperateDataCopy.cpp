/*
 * Builds the copy record with the fixed option 3; items and offset are set in one call so that
 * they belong together.
 */
#include "OperateDataCopy.h"

namespace VyoPainterBase {

OperateDataCopy::OperateDataCopy(const OperateParams &params)
    : OperateDataBase(OperateTypeCopyItem, params, 3)
{
}

void OperateDataCopy::setItems(const QList<QPointer<BaseItemData>> &items, const QPointF &offset)
{
    m_items = items;
    m_offset = offset;
}

} // namespace VyoPainterBase
