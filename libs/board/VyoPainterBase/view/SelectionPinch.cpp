#include "SelectionPinch.h"

#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/model/operate/OperateDataTwoHandleScal.h"

#include <cmath>

namespace VyoPainterBase {

SelectionPinch::SelectionPinch(VyoController *controller)
    : m_controller(controller)
{
}

void SelectionPinch::start(const QList<QPointer<BaseItemData>> &items)
{
    if (!m_controller || m_scaling)
        return;
    m_scaling = true;
    m_factor = 1.0;
    m_scaleId = m_controller->nextOperateId();
    OperateDataTwoHandleScal record(m_scaleId, 0);
    record.setItems(items);
    m_controller->executeOperate(record);
}

void SelectionPinch::update(double factor, const QList<QPointer<BaseItemData>> &items)
{
    // A factor that is no size leaves the last one in place.
    if (!m_controller || !m_scaling || !std::isfinite(factor) || factor <= 0)
        return;
    m_factor = factor;
    OperateDataTwoHandleScal record(m_scaleId, 1);
    record.setScaleItems(factor, items);
    m_controller->executeOperate(record);
}

void SelectionPinch::end(const QList<QPointer<BaseItemData>> &items)
{
    if (!m_controller || !m_scaling)
        return;
    m_scaling = false;
    OperateDataTwoHandleScal record(m_scaleId, 2);
    record.setScaleItems(m_factor, items);
    m_controller->executeOperate(record);
    m_factor = 0.0;
    m_scaleId = OperateParams(false);
}

} // namespace VyoPainterBase
