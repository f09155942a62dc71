#pragma once

#include "VyoPainterBase/interface/VyoXUuid.h"
#include "VyoPainterBase/model/operate/OperateDataBase.h"

#include <QList>
#include <QPointer>

namespace VyoPainterBase {

class BaseItemData;

// The record of one undoable replacement (operate type 54): the ids of the
// items to delete and the items to add.
class OperateDataBatchData : public OperateDataBase
{
    Q_OBJECT

public:
    explicit OperateDataBatchData(const OperateParams &params);

    void setBatch(const QList<VyoXUuid> &deleteIds, const QList<QPointer<BaseItemData>> &addItems)
    {
        m_deleteIds = deleteIds;
        m_addItems = addItems;
    }
    QList<VyoXUuid> getDeleteIds() const { return m_deleteIds; }
    QList<QPointer<BaseItemData>> getAddItems() const { return m_addItems; }

private:
    QList<VyoXUuid> m_deleteIds;
    QList<QPointer<BaseItemData>> m_addItems;
};

} // namespace VyoPainterBase
