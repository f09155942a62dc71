/*
 * Fetches the skin's picture from the item data at each paint, turns it and stretches it into the
 * stored rectangle.
 */
#include "ItemViewSkin.h"

#include "VyoPainterBase/model/itemData/ItemDataSkin.h"
#include "VyoPainterBase/model/utils/VyoPixmapHelper.h"

#include <QPainter>
#include <QTransform>

namespace VyoPainterBase {

ItemViewSkin::ItemViewSkin(ItemDataSkin *itemData)
    : ItemViewBase(itemData)
{
    bindGraphicsObject(this);
    setFlag(QGraphicsItem::ItemUsesExtendedStyleOption);
}

QPixmap ItemViewSkin::skinPicture() const
{
    // A missing item or one of another type gives null here and so a null pixmap, which paint
    // skips.
    const auto *skin = qobject_cast<ItemDataSkin *>(getItemData().data());
    const VyoPixmapHelper *helper = skin ? skin->getPixmapHelper() : nullptr;
    if (!helper)
        return QPixmap();
    const QPixmap picture = helper->getPixmap();
    // Turning changes the pixmap's size: 100 x 50 at 90 degrees becomes 50 x 100, and paint then
    // stretches that into the rectangle without keeping proportions.
    const double rotation = getItemRotation();
    // A NaN rotation counts as turned, as any other non-zero one.
    if (!(rotation == 0.0))
        return picture.transformed(QTransform().rotate(rotation, Qt::ZAxis), Qt::FastTransformation);
    return picture;
}

void ItemViewSkin::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    const QPixmap picture = skinPicture();
    if (picture.isNull())
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawPixmap(m_rect, picture, QRectF(picture.rect()));
}

} // namespace VyoPainterBase
