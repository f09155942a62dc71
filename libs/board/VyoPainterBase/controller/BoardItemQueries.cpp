#include "BoardItemQueries.h"

#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/itemData/BoardItemView.h"
#include "VyoPainterBase/model/itemData/ItemDataShapeGroup.h"

#include <QGraphicsItem>

namespace VyoPainterBase {

QList<QPointer<BaseItemData>> BoardItemQueries::itemsOf(const QList<QGraphicsItem *> &items)
{
    QList<QPointer<BaseItemData>> found;
    for (QGraphicsItem *graphicsItem : items) {
        auto *view = dynamic_cast<BoardItemView *>(graphicsItem);
        QPointer<BaseItemData> data = view ? view->getItemData() : nullptr;
        if (!data || !data->isModified())
            continue;
        if (data->isInShapeGroup())
            data = data->getShapeGroup();
        if (data && !found.contains(data))
            found.append(data);
    }
    return found;
}

BaseItemData *BoardItemQueries::topmostOf(const QList<QGraphicsItem *> &items, bool includeLocked)
{
    BaseItemData *best = nullptr;
    for (QGraphicsItem *graphicsItem : items) {
        auto *view = dynamic_cast<BoardItemView *>(graphicsItem);
        BaseItemData *data = view ? view->getItemData().data() : nullptr;
        if (!data || !data->isModified() || (!includeLocked && data->isLocked()))
            continue;
        if (!best || data->getZValue() > best->getZValue())
            best = data;
    }
    if (best && best->isInShapeGroup() && best->getShapeGroup())
        return best->getShapeGroup();
    return best;
}

} // namespace VyoPainterBase
