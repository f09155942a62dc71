#pragma once

#include "VyoPainterBase/model/operate/OperateDataBase.h"

#include <QList>
#include <QPointer>

namespace VyoPainterBase {

class BaseItemData;

// The record of a line-width change (operate type 57): the items and the new width (a text's font size). A one-shot.
class OperateDataChangeLineWidth : public OperateDataBase
{
    Q_OBJECT

public:
    explicit OperateDataChangeLineWidth(const OperateParams &params);

    void setItems(const QList<QPointer<BaseItemData>> &items) { m_items = items; }
    QList<QPointer<BaseItemData>> getItems() const { return m_items; }
    void setWidth(quint8 width) { m_width = width; }
    quint8 getWidth() const { return m_width; }

private:
    QList<QPointer<BaseItemData>> m_items;
    quint8 m_width = 0;
};

} // namespace VyoPainterBase
