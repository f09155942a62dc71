#include "ItemDataExtremePage.h"

#include "VyoPainterBase/interface/BoardEnums.h"

#include <QGraphicsItem>

namespace VyoPainterBase {

// Passes the page rectangle, picture, kind and tip straight to the view without keeping them, so
// calls made without a view are lost.
ItemDataExtremePage::ItemDataExtremePage(const VyoXUuid &id)
    : BaseItemData(ItemTypeExtremePage, id, 0, 0, QColor(), {})
{
    makeView(ViewKind::ExtremePage);
    // The base gets z value 0; the stacking height is set on the graphics item alone.
    if (QGraphicsItem *item = getGraphicsItem())
        item->setZValue(999999999999999.0);
}

void ItemDataExtremePage::setPageRect(const QRectF &rect)
{
    if (auto *view = viewAs<View>())
        view->setPageRect(rect);
}

void ItemDataExtremePage::setPageImage(const QPixmap &background, int kind, const QString &tip)
{
    if (auto *view = viewAs<View>())
        view->setContent(background, kind, tip);
}

} // namespace VyoPainterBase
