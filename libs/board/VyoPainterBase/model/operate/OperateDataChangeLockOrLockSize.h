#pragma once

#include "VyoPainterBase/model/operate/OperateDataBase.h"

#include <QList>
#include <QPointer>

namespace VyoPainterBase {

class BaseItemData;

// The record of a lock change (operate type 5): action 1 toggles the lock, 2 the size lock, 0 does nothing; the items. A one-shot.
class OperateDataChangeLockOrLockSize : public OperateDataBase
{
    Q_OBJECT

public:
    explicit OperateDataChangeLockOrLockSize(const OperateParams &params);

    void setItems(const QList<QPointer<BaseItemData>> &items) { m_items = items; }
    QList<QPointer<BaseItemData>> getItems() const { return m_items; }
    void setAction(int action) { m_action = action; }
    int getAction() const { return m_action; }

private:
    QList<QPointer<BaseItemData>> m_items;
    int m_action = 0;
};

} // namespace VyoPainterBase
