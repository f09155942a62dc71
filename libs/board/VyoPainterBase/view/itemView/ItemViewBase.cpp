/*
 * Bridges an item's data and its graphics item on behalf of the concrete views. The accessors
 * query the data at each call and keep no copy, and both the data and the companion sit behind
 * QPointer, which turns null when its object is destroyed. The companion made by
 * bindGraphicsObject is the only route to the graphics item here, so z value, shape and clipping
 * have no effect until that call. A stroke view's paint calls beginStrokePainting first and then
 * draws under the clip it leaves on the painter.
 */
#include "ItemViewBase.h"

#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/itemData/ItemDataShapeGroup.h"
#include "VyoPainterBase/model/itemData/ItemViewBaseObj.h"
#include "VyoPainterBase/viewbase/BoardItemViewFace.h"

#include "VyoPainterBase/interface/BoardEnums.h"

#include <QGraphicsObject>
#include <QPainter>

namespace VyoPainterBase {

ItemViewBase::ItemViewBase(BaseItemData *itemData)
    : m_itemData(itemData)
{
}

ItemViewBase::~ItemViewBase()
{
    // Null when bindGraphicsObject never ran or the companion has already been destroyed; nothing
    // is left to detach then.
    if (!m_baseObj)
        return;
    // Whichever base goes first, the companion never reaches a view in
    // destruction. It belongs to the item data; without one nobody else
    // would free it.
    m_baseObj->detachView();
    if (!m_itemData)
        delete m_baseObj.data();
}

void ItemViewBase::bindGraphicsObject(QGraphicsObject *graphicsObject)
{
    if (!m_baseObj)
        m_baseObj = new ItemViewBaseObj(this, graphicsObject);
}

void ItemViewBase::setGraphicsView(BoardItemViewFace *view)
{
    m_graphicsView = BoardFaceLink<BoardItemViewFace>(view);
}

QGraphicsItem *ItemViewBase::getGraphicsItem() const
{
    return m_baseObj ? m_baseObj->getGraphicsItem() : nullptr;
}

VyoXUuid ItemViewBase::getItemId() const
{
    return m_itemData ? m_itemData->getId() : VyoXUuid();
}

bool ItemViewBase::isItemLocked() const
{
    return m_itemData && m_itemData->isLocked();
}

QPointF ItemViewBase::getItemPos() const
{
    return m_itemData ? m_itemData->pos() : QPointF();
}

// Without hours the minutes run past 59 instead of wrapping: 3725 seconds give 62:05, and with
// hours 1:02:05. The hour itself is not padded.
QString ItemViewBase::clockText(int seconds, bool withHours)
{
    auto twoDigits = [](int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    if (!withHours)
        return QStringLiteral("%1:%2").arg(twoDigits(seconds / 60), twoDigits(seconds % 60));
    return QStringLiteral("%1:%2:%3").arg(seconds / 3600).arg(twoDigits((seconds % 3600) / 60), twoDigits(seconds % 60));
}

double ItemViewBase::getItemWidth() const
{
    return m_itemData ? m_itemData->getBoundWidth() : 0.0;
}

double ItemViewBase::getItemHeight() const
{
    return m_itemData ? m_itemData->getBoundHeight() : 0.0;
}

double ItemViewBase::getItemRotation() const
{
    return m_itemData ? m_itemData->getRotation() : 0.0;
}

int ItemViewBase::getItemZValue() const
{
    return m_itemData ? m_itemData->getZValue() : 0;
}

quint32 ItemViewBase::getItemFillColorValue() const
{
    return m_itemData ? m_itemData->getFillColorValue() : 0;
}

bool ItemViewBase::isItemUseCache() const
{
    return m_itemData && m_itemData->isUseCache();
}

bool ItemViewBase::isItemModified() const
{
    return !m_itemData || m_itemData->isModified();
}

QPainterPath ItemViewBase::getItemErasedPath() const
{
    return m_itemData ? m_itemData->getPath() : QPainterPath();
}

void ItemViewBase::setViewZValue(int zValue)
{
    if (QGraphicsItem *item = getGraphicsItem())
        item->setZValue(zValue);
}

QPainterPath ItemViewBase::itemShape() const
{
    const QGraphicsItem *item = getGraphicsItem();
    // The shape is moved from item to parent coordinates by the position alone; rotation and scale
    // are not applied.
    return item ? item->shape().translated(item->pos()) : QPainterPath();
}

void ItemViewBase::fillItemPath(const QPainterPath &path, QPainter *painter) const
{
    if (!m_itemData)
        return;
    const QColor fill = m_itemData->getFillColor();
    if (fill.alpha() == 0)
        return;
    if (m_itemData->isInShapeGroup()) {
        const ItemDataShapeGroup *group = m_itemData->getShapeGroup();
        if (group && group->getShapeType() == ItemDataShapeGroup::kShapeArc
            && m_itemData->getItemType() != ItemTypeCircleArc)
            return;
    }
    painter->fillPath(path, QBrush(fill, Qt::SolidPattern));
}

bool ItemViewBase::isErasedState() const
{
    // Without item data this is false: isItemModified answers true then, but isItemUseCache
    // answers false.
    return !isItemLocked() && isItemUseCache() && isItemModified();
}

void ItemViewBase::beginStrokePainting(QPainter *painter) const
{
    // Set before the early return, so strokes outside the erased state are smoothed too.
    painter->setRenderHint(QPainter::Antialiasing, true);
    const QGraphicsItem *item = getGraphicsItem();
    if (!item || !isErasedState())
        return;
    QPainterPath visible;
    visible.addRect(item->boundingRect());
    painter->setClipping(true);
    // The erased path is taken as scene coordinates while the painter works in item coordinates,
    // hence the mapping; unmapped, the hole would be off by the item's position. ReplaceClip
    // discards a clip set earlier on the painter.
    painter->setClipPath(visible.subtracted(item->mapFromScene(getItemErasedPath())), Qt::ReplaceClip);
}

} // namespace VyoPainterBase
