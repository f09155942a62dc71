/*
 * Copies a shape group's description into a plain value for shape commands, and writes such a
 * value back onto an existing group. An item that is gone or of another class is left alone both
 * ways, since the cast then gives null.
 */
#include "ShapeInfoParam.h"

#include "VyoPainterBase/model/itemData/ItemDataShapeGroup.h"

namespace VyoPainterBase {

ShapeInfoParam makeShapeInfo(const QPointer<BaseItemData> &item)
{
    ShapeInfoParam info;
    const auto *group = qobject_cast<ItemDataShapeGroup *>(item.data());
    if (!group)
        return info;
    info.groupId = group->getId();
    info.shapeType = group->getShapeType();
    info.width = float(group->getShapeWidth());
    info.height = float(group->getShapeHeight());
    info.zValue = group->getZValue();
    // Narrowed to a byte: a width of 300 would travel as 44.
    info.lineWidth = quint8(group->getLineWidth());
    info.shapeFlag = group->getShapeFlag();
    info.keyPoints = group->getKeyPoints();
    info.lineColor = RgbaColor::fromPacked(group->getLineColorValue());
    info.fillColor = RgbaColor::fromPacked(group->getFillColorValue());
    info.offsetX = group->getOffsetX();
    info.offsetY = group->getOffsetY();
    info.rotationAngle = group->getRotationAngle();
    return info;
}

void applyShapeInfo(const QPointer<BaseItemData> &item, const ShapeInfoParam &info)
{
    auto *group = qobject_cast<ItemDataShapeGroup *>(item.data());
    if (!group)
        return;
    // The group keeps its own id and members: groupId, leadingByte and memberIds are not applied.
    group->setZValue(info.zValue);
    group->setLineColor(info.lineColor.packed());
    group->setLineWidth(info.lineWidth);
    group->setShapeInfo(info.shapeType, info.offsetX, info.offsetY, info.width, info.height, info.shapeFlag,
                        info.keyPoints);
    group->setRotationAngle(info.rotationAngle);
    group->setFillColor(info.fillColor.packed());
}

} // namespace VyoPainterBase
