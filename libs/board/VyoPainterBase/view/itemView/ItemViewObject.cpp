/*
 * Joins the shared view side to a real graphics object and reports geometry changes to the board's
 * data manager. Reports come from two places, a new bounding rectangle and Qt's own change
 * notifications, and both go through noteGeometryChanged. The hit shape is either a ready path or
 * an outline still to be widened, and each setter cancels the other's.
 */
#include "ItemViewObject.h"

#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"

namespace VyoPainterBase {

ItemViewObject::ItemViewObject(BaseItemData *itemData)
    : ItemViewBase(itemData)
    , QGraphicsObject(nullptr)
{
    bindGraphicsObject(this);
    setFlag(QGraphicsItem::ItemUsesExtendedStyleOption, true);
    // Qt sends position and transform changes to itemChange only with this flag set.
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
}

void ItemViewObject::setBoundingRect(const QRectF &rect)
{
    if (rect == m_boundingRect)
        return;
    m_boundingRect = rect;
    noteGeometryChanged();
}

void ItemViewObject::setShapePath(const QPainterPath &path)
{
    m_shapePath = path;
    // A leftover outline would make the next shape() call overwrite the path just set.
    m_outlineSource = QPainterPath();
}

void ItemViewObject::setShapeOutline(const QPainterPath &path, double width)
{
    m_shapePath = QPainterPath();
    m_outlineSource = path;
    m_outlineWidth = width;
}

QPainterPath ItemViewObject::shape() const
{
    if (!m_outlineSource.isEmpty()) {
        // The result is kept and the source emptied, so ten setShapeOutline calls followed by two
        // hit tests widen a path once.
        m_shapePath = BaseItemData::strokePath(m_outlineSource, m_outlineWidth);
        m_outlineSource = QPainterPath();
    }
    return m_shapePath;
}

QVariant ItemViewObject::itemChange(GraphicsItemChange change, const QVariant &value)
{
    switch (change) {
    // These notifications arrive after the change, so the data manager is told when the new
    // geometry already holds.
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
    // A view outside a scene, or in a scene of another class, has no data manager to tell.
    if (const auto *board = dynamic_cast<const VyoGraphicsScene *>(scene())) {
        if (const QPointer<VyoDataMngr> dataMngr = board->getDataMngr())
            dataMngr->noteGeometryChanged();
    }
}

} // namespace VyoPainterBase
