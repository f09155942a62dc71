/*
 * Builds one stage's rotation record and collects its items by id.
 */
#include "OperateDataRotate.h"

namespace VyoPainterBase {

OperateDataRotate::OperateDataRotate(const OperateParams &params, int option)
    : OperateDataBase(OperateTypeRotate, params, option)
{
}

void OperateDataRotate::addItem(const VyoXUuid &id, const QPointF &centre, double angle)
{
    // QMap::insert would overwrite an existing entry; with this check, adding 30 and then 45
    // degrees for one id keeps 30.
    if (!m_rotateItems.contains(id))
        m_rotateItems.insert(id, ItemRotateInfo{id, centre, angle});
}

} // namespace VyoPainterBase
