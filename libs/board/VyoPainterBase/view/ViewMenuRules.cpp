/*
 * Works out from the selection which menu entries are shown, enabled and checked, and loads
 * colours, line style and sizes into the entries and their pickers. updateLockState sets the lock
 * marks and tells the caller whether the menu has to hide. The single-item and shape-group methods
 * share showBorder and showFill, while the two colour-table methods serve a selection of several
 * items. An entry that a method does not name keeps its earlier state, so what a previous
 * selection showed stays until something else hides it.
 */
#include "ViewMenuRules.h"

#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/itemData/ItemDataPixmap.h"
#include "VyoPainterBase/model/itemData/ItemDataShapeGroup.h"
#include "VyoPainterBase/view/VyoFontSizeSelector.h"

#include "VyoBasicWidgets/BoardToolType.h"

#include <algorithm>

namespace VyoPainterBase {

namespace {



bool isStrokeOrShape(int type)
{
    static const int types[] = {ItemTypeTraceLine, ItemTypeRectangle, ItemTypeCircle,    ItemTypeEllipse,
                                ItemTypeSimpleLine, ItemTypeTriangle, ItemTypePressureLine, ItemTypePolyline,
                                ItemTypeMarkpen,   ItemTypeCircleArc, ItemTypeChalk};
    return std::find(std::begin(types), std::end(types), type) != std::end(types);
}

// Recognised shapes with a border: arrows and the outlined shapes.
bool isOutlinedShapeType(int shapeType)
{
    return shapeType == ItemDataShapeGroup::kShapeArrow || (shapeType >= 2201 && shapeType <= 2317);
}

} // namespace

bool ViewMenuRules::isClosedShape(int itemType)
{
    return itemType == ItemTypeRectangle || itemType == ItemTypeCircle || itemType == ItemTypeEllipse
        || itemType == ItemTypeTriangle || itemType == ItemTypePolyline || itemType == ItemTypeCircleArc;
}

// Both ends count. The range lies inside the outlined one, so type 2305 gets the border and fill
// entries while 2250 gets only the border.
bool ViewMenuRules::isFilledShapeType(int shapeType)
{
    return shapeType >= 2300 && shapeType <= 2317;
}

// A group stands for itself and a member resolves to its group. Null means that the item stands
// alone, and colorOf then reads the item's own colours.
ItemDataShapeGroup *ViewMenuRules::groupOf(BaseItemData &item)
{
    if (auto *group = qobject_cast<ItemDataShapeGroup *>(&item))
        return group;
    return item.isInShapeGroup() ? item.getShapeGroup() : nullptr;
}

// An empty list and a deleted item both give false, so one dead pointer is enough to keep the list
// from counting as all locked.
bool ViewMenuRules::isAllLocked(const Items &items)
{
    if (items.isEmpty())
        return false;
    for (const QPointer<BaseItemData> &item : items) {
        if (!item || !item->isLocked())
            return false;
    }
    return true;
}

bool ViewMenuRules::updateLockState(const Items &selected)
{
    const bool allLocked = isAllLocked(selected);
    // This returns before any part is touched, so the entries keep their old state when the menu
    // is to hide.
    if (!m_leader && allLocked)
        return false;
    bool anyAlive = false;
    bool allSizeLocked = true;
    for (const QPointer<BaseItemData> &item : selected) {
        if (!item)
            continue;
        anyAlive = true;
        // A full lock counts as a size lock too. Dead items were skipped above although they make
        // isAllLocked false, so one dead and one fully locked item leave LockAll unchecked but
        // LockSize checked.
        allSizeLocked = allSizeLocked && (item->isSizeLocked() || item->isLocked());
    }
    for (ViewMenuParts::Entry entry : {ViewMenuParts::Delete, ViewMenuParts::Copy, ViewMenuParts::Layer})
        m_parts.setEnabled(entry, !allLocked);
    m_parts.setChecked(ViewMenuParts::LockAll, allLocked);
    // Without anyAlive, an empty or wholly deleted selection would show as size locked, because
    // allSizeLocked starts out true.
    m_parts.setChecked(ViewMenuParts::LockSize, anyAlive && allSizeLocked);
    return true;
}

void ViewMenuRules::showBorder(const QColor &color, bool dashed, int width)
{
    m_parts.setShown(ViewMenuParts::BorderColor, true);
    m_parts.setColor(ViewMenuParts::BorderColor, color);
    // The entry above is updated even when the picker is gone; the picker needs the same values so
    // that it opens on the item's current style.
    if (VyoFontWidget *picker = m_parts.borderPicker) {
        picker->setSelectedColor(color);
        picker->setSelectedLineStyle(dashed ? BoardToolType::DottedLine : BoardToolType::SolidLine);
        picker->setSelectedSize(width);
    }
}

void ViewMenuRules::showFill(const QColor &color)
{
    m_parts.setShown(ViewMenuParts::FillColor, true);
    m_parts.setColor(ViewMenuParts::FillColor, color);
    if (VyoFontWidget *picker = m_parts.fillPicker)
        picker->setSelectedColor(color);
}

void ViewMenuRules::updateSingleItemEntries(BaseItemData &item)
{
    const int type = item.getItemType();
    if (isStrokeOrShape(type)) {
        // Trace and pressure lines never offer the size lock, not even to the leader.
        const bool freeLine = type == ItemTypeTraceLine || type == ItemTypePressureLine;
        m_parts.setShown(ViewMenuParts::LockSize, !freeLine && m_leader);
        showBorder(item.getLineColor(), !item.getDashPattern().isEmpty(), item.getLineWidth());
    }
    // Each closed type is also in the stroke list, so a rectangle already has its border entry
    // from the block above and gains the fill and the spacer here.
    if (isClosedShape(type)) {
        m_parts.setShown(ViewMenuParts::LockSize, m_leader);
        showFill(item.getFillColor());
        m_parts.setShown(ViewMenuParts::Spacer, true);
    }
    if (type == ItemTypePixmap) {
        m_parts.setShown(ViewMenuParts::LockSize, m_leader);
        m_parts.setShown(ViewMenuParts::Matting, m_leader && m_mattingAllowed);
        // Matting stays visible but disabled while the picture is being processed. If the cast
        // fails, the enabled state is left as it was.
        if (const auto *picture = qobject_cast<ItemDataPixmap *>(&item))
            m_parts.setEnabled(ViewMenuParts::Matting, !picture->isMattingBusy());
        m_parts.setShown(ViewMenuParts::Spacer, m_leader);
    }
    if (type == ItemTypeText) {
        m_parts.setShown(ViewMenuParts::LockSize, false);
        for (ViewMenuParts::Entry entry : {ViewMenuParts::FontColor, ViewMenuParts::FontSize, ViewMenuParts::Spacer})
            m_parts.setShown(entry, true);
        // A text item keeps its text colour in the line colour and its font size in the line
        // width, so both are read from there.
        m_parts.setColor(ViewMenuParts::FontColor, item.getLineColor());
        if (VyoMenuItem *size = m_parts.entry(ViewMenuParts::FontSize))
            size->setFontSize(item.getLineWidth());
        if (VyoFontWidget *picker = m_parts.textPicker)
            picker->setSelectedColor(item.getLineColor());
        if (VyoFontSizeSelector *sizes = m_parts.sizeSelector)
            sizes->setCurrentSize(item.getLineWidth());
    }
}

void ViewMenuRules::updateShapeGroupEntries(const ItemDataShapeGroup &group)
{
    const int shapeType = group.getShapeType();
    // Any non-zero shape flag is shown as a dotted line. An arrow passes this test but not the
    // fill test below.
    if (isOutlinedShapeType(shapeType))
        showBorder(group.getLineColor(), group.getShapeFlag() != 0, group.getLineWidth());
    if (isFilledShapeType(shapeType)) {
        showFill(group.getFillColor());
        m_parts.setShown(ViewMenuParts::Spacer, true);
    }
    m_parts.setShown(ViewMenuParts::LockSize, m_leader);
}

namespace {

// The group's colour wins over the member's own. A deleted item gives an invalid QColor.
QColor colorOf(const QPointer<BaseItemData> &item, bool fill)
{
    if (!item)
        return QColor();
    const BaseItemData *group = ViewMenuRules::groupOf(*item);
    const BaseItemData *source = group ? group : item.data();
    return fill ? source->getFillColor() : source->getLineColor();
}

} // namespace

// The table has one key per colour, so its size is the number of different colours. Red and blue
// show ChangeDrawColor and clear the picker's choice; red alone shows ChangeMoreOnlyOneColor in
// red. An empty table hides both entries and leaves the picker alone.
void ViewMenuRules::updateLineColorEntries(const ColorTable &colors)
{
    m_parts.setShown(ViewMenuParts::ChangeDrawColor, colors.size() > 1);
    m_parts.setShown(ViewMenuParts::ChangeMoreOnlyOneColor, colors.size() == 1);
    if (colors.size() > 1) {
        if (VyoFontWidget *picker = m_parts.textPicker)
            picker->resetColor();
    } else if (colors.size() == 1) {
        const QColor color = colorOf(colors.constBegin().value(), false);
        m_parts.setColor(ViewMenuParts::ChangeMoreOnlyOneColor, color);
        if (VyoFontWidget *picker = m_parts.textPicker)
            picker->setSelectedColor(color);
    }
}

// Works like the line colours, but one shared fill reuses the FillColor entry that single items
// use, so an empty table hides that entry as well.
void ViewMenuRules::updateFillColorEntries(const ColorTable &colors)
{
    m_parts.setShown(ViewMenuParts::ChangeMoreFillColor, colors.size() > 1);
    m_parts.setShown(ViewMenuParts::FillColor, colors.size() == 1);
    if (colors.size() > 1) {
        if (VyoFontWidget *picker = m_parts.fillPicker)
            picker->resetColor();
    } else if (colors.size() == 1) {
        const QColor color = colorOf(colors.constBegin().value(), true);
        m_parts.setColor(ViewMenuParts::FillColor, color);
        if (VyoFontWidget *picker = m_parts.fillPicker)
            picker->setSelectedColor(color);
    }
}

} // namespace VyoPainterBase
