#pragma once

#include "VyoPainterBase/model/itemData/ContourPoint.h"
#include "VyoPainterBase/interface/RgbaColor.h"
#include "VyoPainterBase/interface/VyoXUuid.h"

#include <QList>
#include <QPointer>
#include <QVector>

namespace VyoPainterBase {

class BaseItemData;

// The description of a recognised shape as shape commands carry it.
struct ShapeInfoParam
{
    VyoXUuid groupId;
    quint8 leadingByte = 1;   // carried, not read by the board
    quint16 shapeType = 0;
    qint32 zValue = 0;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    quint8 lineWidth = 0;
    quint8 shapeFlag = 0;
    RgbaColor lineColor;
    RgbaColor fillColor;
    float rotationAngle = 0.0f;
    QVector<ContourPoint> keyPoints;
    // Filled only by decoding.
    QList<VyoXUuid> memberIds;
};

// The group's description; a default one when the item is gone or is no
// shape group. Member ids stay empty.
ShapeInfoParam makeShapeInfo(const QPointer<BaseItemData> &item);
// Gives an existing group the description, members excepted.
void applyShapeInfo(const QPointer<BaseItemData> &group, const ShapeInfoParam &info);

} // namespace VyoPainterBase
