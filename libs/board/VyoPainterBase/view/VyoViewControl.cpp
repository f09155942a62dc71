#include "VyoViewControl.h"

#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/VyoGraphicsViewBase.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/operate/OperateDataDeleted.h"

namespace VyoPainterBase {

VyoViewControl::VyoViewControl(VyoGraphicsScene *scene, VyoGraphicsViewBase *view, VyoController *controller)
    : m_scene(scene)
    , m_view(view)
    , m_controller(controller)
{
}

QList<QPointer<BaseItemData>> VyoViewControl::getSelectedItems() const
{
    QList<QPointer<BaseItemData>> items;
    for (const QPointer<BaseItemData> &item : m_selected) {
        if (item)
            items.append(item);
    }
    return items;
}

void VyoViewControl::setSelectedItems(const QList<QPointer<BaseItemData>> &items, bool update)
{
    Q_UNUSED(update)
    m_selected.clear();
    for (const QPointer<BaseItemData> &item : items) {
        if (item && !m_selected.contains(item))
            m_selected.append(item);
    }
}

void VyoViewControl::clearSelection()
{
    if (!m_selected.isEmpty())
        m_selected.clear();
}

void VyoViewControl::removeItemsFromSelection(const QList<VyoXUuid> &ids)
{
    for (int i = m_selected.size() - 1; i >= 0; --i) {
        const QPointer<BaseItemData> &item = m_selected.at(i);
        if (!item || ids.contains(item->getId()))
            m_selected.removeAt(i);
    }
}

void VyoViewControl::refreshSelection(const QList<QPointer<BaseItemData>> &items)
{
    if (items.isEmpty() || m_selected.isEmpty())
        return;
    m_selected = getSelectedItems();
}

void VyoViewControl::reset()
{
    m_selected.clear();
    m_pressed = false;
    m_selectionHidden = false;
}

void VyoViewControl::selectAll()
{
    const QPointer<VyoDataMngr> store = m_scene ? m_scene->getDataMngr() : nullptr;
    if (store)
        setSelectedItems(store->collectViewControlItems(), true);
}

void VyoViewControl::deleteSelected()
{
    const QList<QPointer<BaseItemData>> selected = getSelectedItems();
    clearSelection();
    if (selected.isEmpty() || !m_controller)
        return;
    OperateDataDeleted record(m_controller->nextOperateId());
    record.setItems(selected);
    m_controller->executeOperate(record);
}

} // namespace VyoPainterBase
