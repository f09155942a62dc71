#pragma once

#include "VyoPainterBase/model/itemData/ContourPoint.h"

namespace VyoPainterBase {

// A key point of an item twice: in the item's own unrotated box, and the
// matching point of its scene bounding rectangle.
struct ContourPointPair
{
    quint8 flag = 0;
    ContourPoint boxPoint;
    ContourPoint scenePoint;
};

} // namespace VyoPainterBase
