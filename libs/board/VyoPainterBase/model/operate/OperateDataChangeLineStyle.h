#pragma once

#include "VyoPainterBase/model/operate/OperateDataBase.h"

#include <QList>
#include <QPointer>

namespace VyoPainterBase {

class BaseItemData;

// The record of a line-style change (operate type 58): the items and the line style of the dash table. A one-shot.
class OperateDataChangeLineStyle : public OperateDataBase
{
    Q_OBJECT

public:
    explicit OperateDataChangeLineStyle(const OperateParams &params);

    void setItems(const QList<QPointer<BaseItemData>> &items) { m_items = items; }
    QList<QPointer<BaseItemData>> getItems() const { return m_items; }
    void setLineStyle(int lineStyle) { m_lineStyle = lineStyle; }
    int getLineStyle() const { return m_lineStyle; }

private:
    QList<QPointer<BaseItemData>> m_items;
    int m_lineStyle = 0;
};

} // namespace VyoPainterBase
