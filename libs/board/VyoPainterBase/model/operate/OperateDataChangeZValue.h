#pragma once

#include "VyoPainterBase/model/operate/OperateDataBase.h"

#include <QList>
#include <QPointer>

namespace VyoPainterBase {

class BaseItemData;

// The record of a layer change (operate type 6): action 1 to the top, 2 to the bottom, 3 one up, 4 one down, 0 nothing; the items. A one-shot.
class OperateDataChangeZValue : public OperateDataBase
{
    Q_OBJECT

public:
    explicit OperateDataChangeZValue(const OperateParams &params);

    void setItems(const QList<QPointer<BaseItemData>> &items) { m_items = items; }
    QList<QPointer<BaseItemData>> getItems() const { return m_items; }
    void setAction(int action) { m_action = action; }
    int getAction() const { return m_action; }

private:
    QList<QPointer<BaseItemData>> m_items;
    int m_action = 0;
};

} // namespace VyoPainterBase
