#pragma once

#include "VyoPainterBase/model/operate/OperateDataBase.h"

#include <QList>
#include <QPointF>
#include <QPointer>

namespace VyoPainterBase {

class BaseItemData;

// The record of a copy (operate type 60): the items to duplicate and the
// offset added to every copy's position. A one-shot.
class OperateDataCopy : public OperateDataBase
{
    Q_OBJECT

public:
    explicit OperateDataCopy(const OperateParams &params);

    void setItems(const QList<QPointer<BaseItemData>> &items, const QPointF &offset);
    QList<QPointer<BaseItemData>> getItems() const { return m_items; }
    QPointF getOffset() const { return m_offset; }

private:
    QList<QPointer<BaseItemData>> m_items;
    QPointF m_offset;
};

} // namespace VyoPainterBase
