#include "ItemViewObject.h"

#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/model/VyoDataMngr.h"

namespace VyoPainterBase {

ItemViewObject::ItemViewObject(BaseItemData *itemData)
    : ItemViewBase(itemData)
    , QGraphicsObject(nullptr)
{
    bindGraphicsObject(this);
    setFlag(QGraphicsItem::ItemUsesExtendedStyleOption, true);
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
}

void ItemViewObject::setBoundingRect(const QRectF &rect)
{
    if (rect == m_boundingRect)
        return;
    m_boundingRect = rect;
    noteGeometryChanged();
}

QVariant ItemViewObject::itemChange(GraphicsItemChange change, const QVariant &value)
{
    switch (change) {
    case ItemPositionHasChanged:
    case ItemTransformHasChanged:
    case ItemRotationHasChanged:
    case ItemScaleHasChanged:
    case ItemTransformOriginPointHasChanged:
    case ItemParentHasChanged:
    case ItemSceneHasChanged:
        noteGeometryChanged();
        break;
    default:
        break;
    }
    return QGraphicsObject::itemChange(change, value);
}

void ItemViewObject::noteGeometryChanged() const
{
    if (const auto *board = dynamic_cast<const VyoGraphicsScene *>(scene())) {
        if (const QPointer<VyoDataMngr> dataMngr = board->getDataMngr())
            dataMngr->noteGeometryChanged();
    }
}

} // namespace VyoPainterBase
