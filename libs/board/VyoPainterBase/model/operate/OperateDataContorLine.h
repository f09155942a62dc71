#pragma once

#include "VyoPainterBase/model/operate/OperateDataBase.h"

#include <QPointer>

namespace VyoPainterBase {

class BaseItemData;

// The record of the equal-sides marker of a drawn shape (operate type 64).
class OperateDataContorLine : public OperateDataBase
{
    Q_OBJECT

public:
    OperateDataContorLine(const OperateParams &params, int option);

    void setItem(const QPointer<BaseItemData> &item) { m_item = item; }
    QPointer<BaseItemData> getItem() const { return m_item; }

private:
    QPointer<BaseItemData> m_item;
};

} // namespace VyoPainterBase
