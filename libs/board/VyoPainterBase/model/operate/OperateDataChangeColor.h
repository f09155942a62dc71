#pragma once

#include "VyoPainterBase/interface/RgbaColor.h"
#include "VyoPainterBase/model/operate/OperateDataBase.h"

#include <QList>
#include <QPointer>

namespace VyoPainterBase {

class BaseItemData;

// The record of a line-colour change (operate type 8): the items and the new colour. A one-shot.
class OperateDataChangeColor : public OperateDataBase
{
    Q_OBJECT

public:
    explicit OperateDataChangeColor(const OperateParams &params);

    void setItems(const QList<QPointer<BaseItemData>> &items) { m_items = items; }
    QList<QPointer<BaseItemData>> getItems() const { return m_items; }
    void setColor(const RgbaColor &color) { m_color = color; }
    RgbaColor getColor() const { return m_color; }

private:
    QList<QPointer<BaseItemData>> m_items;
    RgbaColor m_color;
};

} // namespace VyoPainterBase
