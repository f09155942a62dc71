/*
 * Paints an ellipse in three layers: fill, outline, then the centre mark where it applies. Pen
 * choice and centre mark both depend on the bounding rectangle, so they follow the item as it is
 * resized. In the erased state nothing is painted here.
 */
#include "ItemViewEllipse.h"

#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"

#include <QPainter>

#include <cmath>

namespace VyoPainterBase {

namespace {

const qreal kCentreMarkArm = 2.0;

} // namespace

ItemViewEllipse::ItemViewEllipse(BaseItemData *itemData)
    : ItemViewShape(itemData)
{
}

void ItemViewEllipse::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    if (isErasedState())
        return;
    const QPointer<BaseItemData> data = getItemData();
    if (data)
        painter->setPen(chooseEllipsePen(*data));
    painter->setRenderHint(QPainter::Antialiasing, true);
    // The fill goes first so that it cannot cover the inner half of the outline.
    fillItemPath(path(), painter);
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(path());
    if (!data || !showsCentreMark(*data))
        return;
    const QPointF centre = boundingRect().center();
    QPainterPath cross;
    cross.moveTo(centre - QPointF(kCentreMarkArm, 0));
    cross.lineTo(centre + QPointF(kCentreMarkArm, 0));
    cross.moveTo(centre - QPointF(0, kCentreMarkArm));
    cross.lineTo(centre + QPointF(0, kCentreMarkArm));
    painter->setPen(QPen(data->getLineColor(), 1));
    painter->drawPath(cross);
}

QPen ItemViewEllipse::chooseEllipsePen(const BaseItemData &data) const
{
    if (!data.isDashed())
        return data.createPen();
    // Dashes of a small ellipse would break it into specks.
    const QRectF rect = boundingRect();
    const int twoWidths = 2 * data.getLineWidth();
    // Dashes need a width above 3 and at least one side longer than twice the line width. With
    // line width 4, a 20 by 6 ellipse keeps its dashes and an 8 by 8 one turns solid; a 3 by 50
    // one is solid whatever its height.
    if (rect.width() > 3 && (rect.width() > twoWidths || rect.height() > twoWidths))
        return data.createPen();
    return createSolidPen(data);
}

QPen ItemViewEllipse::createSolidPen(const BaseItemData &data) const
{
    return QPen(data.getLineColor(), data.getLineWidth(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

bool ItemViewEllipse::showsCentreMark(const BaseItemData &data) const
{
    const int type = data.getItemType();
    if (type != ItemTypeCircle && type != ItemTypeEllipse)
        return false;
    const QRectF rect = boundingRect();
    // Nearly round means sides at most 1 apart: 100 by 101 gets the mark, 100 by 102 does not. A 2
    // by 2 circle is too small for it.
    return (rect.width() > 2 || rect.height() > 2) && std::abs(rect.width() - rect.height()) <= 1;
}

} // namespace VyoPainterBase
