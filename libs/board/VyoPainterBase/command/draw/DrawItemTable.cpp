/*
 * Turns an item type number into a new item object by searching a constant table that pairs a type
 * with a function building one class. The functions are instances of a single template, so they
 * share one pointer signature and the lookup needs no switch. No state is kept between calls.
 */
#include "DrawItemTable.h"

#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/itemData/ItemDataAudio.h"
#include "VyoPainterBase/model/itemData/ItemDataChalk.h"
#include "VyoPainterBase/model/itemData/ItemDataCircle.h"
#include "VyoPainterBase/model/itemData/ItemDataCircleArc.h"
#include "VyoPainterBase/model/itemData/ItemDataEllipse.h"
#include "VyoPainterBase/model/itemData/ItemDataMarkpen.h"
#include "VyoPainterBase/model/itemData/ItemDataPolyline.h"
#include "VyoPainterBase/model/itemData/ItemDataPressureLine.h"
#include "VyoPainterBase/model/itemData/ItemDataRectangle.h"
#include "VyoPainterBase/model/itemData/ItemDataSimpleLine.h"
#include "VyoPainterBase/model/itemData/ItemDataTaskGood.h"
#include "VyoPainterBase/model/itemData/ItemDataText.h"
#include "VyoPainterBase/model/itemData/ItemDataTraceline.h"
#include "VyoPainterBase/model/itemData/ItemDataTriangle.h"
#include "VyoPainterBase/model/itemData/ItemDataVideo.h"

namespace VyoPainterBase {

namespace {

using Maker = BaseItemData *(*)(int, const VyoXUuid &, int, int, const QColor &, const QVector<qreal> &);

// Wraps a constructor, whose address C++ does not let one take, in a function that Maker can point
// to. A class fits the table only if it accepts these six arguments and its pointer converts to
// BaseItemData.
template <typename Item>
BaseItemData *make(int itemType, const VyoXUuid &itemId, int zValue, int width, const QColor &color,
                   const QVector<qreal> &dashPattern)
{
    return new Item(itemType, itemId, zValue, width, color, dashPattern);
}

struct Row
{
    int itemType;
    Maker make;
};

// The search stops at the first match, so a second row for the same type would never be reached.
const Row kRows[] = {
    {ItemTypeTraceLine, &make<ItemDataTraceline>},
    {ItemTypeRectangle, &make<ItemDataRectangle>},
    {ItemTypeCircle, &make<ItemDataCircle>},
    {ItemTypeText, &make<ItemDataText>},
    {ItemTypeEllipse, &make<ItemDataEllipse>},
    {ItemTypeSimpleLine, &make<ItemDataSimpleLine>},
    {ItemTypeTriangle, &make<ItemDataTriangle>},
    {ItemTypePressureLine, &make<ItemDataPressureLine>},
    {ItemTypePolyline, &make<ItemDataPolyline>},
    {ItemTypeMarkpen, &make<ItemDataMarkpen>},
    {ItemTypeCircleArc, &make<ItemDataCircleArc>},
    {ItemTypeChalk, &make<ItemDataChalk>},
    {ItemTypeTaskGood, &make<ItemDataTaskGood>},
    {ItemTypeAudio, &make<ItemDataAudio>},
    {ItemTypeVideo, &make<ItemDataVideo>},
};

} // namespace

// The object comes from plain new with no owner set here, so the caller has to take it over, after
// testing for null.
BaseItemData *DrawItemTable::create(int itemType, const VyoXUuid &itemId, int zValue, int width, const QColor &color,
                                    const QVector<qreal> &dashPattern)
{
    for (const Row &row : kRows) {
        if (row.itemType == itemType)
            return row.make(itemType, itemId, zValue, width, color, dashPattern);
    }
    return nullptr;
}

} // namespace VyoPainterBase
