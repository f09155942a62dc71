#pragma once

#include "VyoPainterBase/interface/RgbaColor.h"
#include "VyoPainterBase/model/operate/OperateDataBase.h"

#include <QList>
#include <QPointer>

namespace VyoPainterBase {

class BaseItemData;

// The record of a fill-colour change (operate type 9): the items and the new fill colour. A one-shot.
class OperateDataChangeFillColor : public OperateDataBase
{
    Q_OBJECT

public:
    explicit OperateDataChangeFillColor(const OperateParams &params);

    void setItems(const QList<QPointer<BaseItemData>> &items) { m_items = items; }
    QList<QPointer<BaseItemData>> getItems() const { return m_items; }
    void setFillColor(const RgbaColor &fillColor) { m_fillColor = fillColor; }
    RgbaColor getFillColor() const { return m_fillColor; }

private:
    QList<QPointer<BaseItemData>> m_items;
    RgbaColor m_fillColor;
};

} // namespace VyoPainterBase
