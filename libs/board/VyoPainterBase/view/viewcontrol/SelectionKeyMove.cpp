/*
 * Turns arrow keys into move operations sent to the controller: stage 0 records the start
 * positions, stage 1 gives an offset and stage 2 the final one. The id made in begin ties the
 * stages together, and the summed offset lives here until end resets it.
 */
#include "SelectionKeyMove.h"

#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/operate/OperateDataMove.h"

#include <QMap>

namespace VyoPainterBase {

void SelectionKeyMove::noteKey(BoardControl *controller, int key)
{
    if (key == m_lastKey)
        return;
    m_lastKey = key;
    if (m_dx != 0.0 || m_dy != 0.0)
        end(controller);
}

void SelectionKeyMove::moveBy(BoardControl *controller, double dx, double dy, bool autoRepeat,
                              const QRectF &inner, const QRectF &selection,
                              const QList<QPointer<BaseItemData>> &items)
{
    // Refuses the move only if the shifted selection no longer overlaps the inner area at all; a
    // partial overlap is enough.
    if (!inner.intersects(selection.translated(dx, dy)))
        return;
    // The first repeat only opens the held key's operation and moves nothing. With a dx of 5 the
    // second repeat then sends 5 and the third 10.
    if (autoRepeat && m_first) {
        m_first = false;
        begin(controller, items);
        m_dx = 0.0;
        m_dy = 0.0;
        return;
    }
    if (!autoRepeat)
        begin(controller, items);
    m_dx += dx;
    m_dy += dy;
    if (!controller)
        return;
    OperateDataMove step(m_id, 1);
    if (autoRepeat)
        step.setOffset(m_dx, m_dy);
    else
        step.setOffset(dx, dy);
    controller->executeOperate(step);
}

void SelectionKeyMove::release(BoardControl *controller)
{
    // Armed again so that the next held key opens its own operation.
    m_first = true;
    end(controller);
}

void SelectionKeyMove::begin(BoardControl *controller, const QList<QPointer<BaseItemData>> &items)
{
    if (!controller)
        return;
    QMap<VyoXUuid, QPointF> starts;
    for (const QPointer<BaseItemData> &item : items) {
        // Items that are gone or have no view get no start position.
        if (item && item->getItemView())
            starts.insert(item->getId(), item->pos());
    }
    m_id = controller->nextOperateId();
    OperateDataMove record(m_id, 0);
    record.setItems(starts);
    controller->executeOperate(record);
}

void SelectionKeyMove::end(BoardControl *controller)
{
    if (controller) {
        OperateDataMove record(m_id, 2);
        record.setOffset(m_dx, m_dy);
        controller->executeOperate(record);
    }
    m_dx = 0.0;
    m_dy = 0.0;
}

} // namespace VyoPainterBase
