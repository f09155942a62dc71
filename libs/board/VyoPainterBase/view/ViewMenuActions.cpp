#include "ViewMenuActions.h"

#include "VyoPainterBase/controller/BoardShapeKit.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/interface/RgbaColor.h"
#include "VyoPainterBase/interfacedefault/VyoInterfaceMngr.h"
#include "VyoPainterBase/interface/VyoMixFile.h"
#include "VyoPainterBase/model/itemData/ItemDataPixmap.h"
#include "VyoPainterBase/model/itemData/ItemDataShapeGroup.h"
#include "VyoPainterBase/model/operate/OperateDataChangeColor.h"
#include "VyoPainterBase/model/operate/OperateDataChangeFillColor.h"
#include "VyoPainterBase/model/operate/OperateDataChangeLineStyle.h"
#include "VyoPainterBase/model/operate/OperateDataChangeLineWidth.h"
#include "VyoPainterBase/model/operate/OperateDataChangeLockOrLockSize.h"
#include "VyoPainterBase/model/operate/OperateDataChangeZValue.h"
#include "VyoPainterBase/model/operate/OperateDataCopy.h"
#include "VyoPainterBase/model/operate/OperateDataDeleted.h"
#include "VyoPainterBase/model/utils/UtilsPixmapMngr.h"
#include "VyoPainterBase/model/utils/VyoPixmapHelper.h"
#include "VyoPainterBase/view/ViewMenuRules.h"
#include "VyoPainterBase/view/VyoFontSizeSelector.h"
#include "VyoPainterBase/viewbase/BoardSelectionFace.h"
#include "VyoPainterBase/viewbase/BoardWidgetFace.h"

#include "VyoBasicWidgets/BoardToolType.h"

namespace VyoPainterBase {

namespace {

const int kOneShot = 3;
const QPointF kPasteOffset(20, 20);

} // namespace

ViewMenuActions::ViewMenuActions(ViewMenuParts &parts, BoardWidgetFace *view, VyoController *controller)
    : m_parts(parts)
    , m_view(view)
    , m_controller(controller)
{
}

ViewMenuActions::Items ViewMenuActions::selection() const
{
    const BoardSelectionFace *control = m_view ? m_view->selectionFace() : nullptr;
    return control ? control->getSelectedItems() : Items();
}

ViewMenuActions::Items ViewMenuActions::selectionInOrder() const
{
    const BoardSelectionFace *control = m_view ? m_view->selectionFace() : nullptr;
    return control ? control->getSelectedItemsInOrder() : Items();
}

template <typename Record, typename Setter>
void ViewMenuActions::runRecord(const Items &items, Setter set)
{
    if (!m_controller)
        return;
    Record record(m_controller->nextOperateId());
    record.setOption(kOneShot);
    record.setItems(items);
    set(record);
    m_controller->executeOperate(record);
}

void ViewMenuActions::track(const BoardItemViewFace *view, int kind, const QMap<QString, QVariant> &values)
{
    VyoInterfaceMngr *services = view ? view->getInterfaceMngr().data() : nullptr;
    if (VyoMix *mix = services ? services->getMixMngr() : nullptr)
        mix->trackEvent(VyoEventTrackType(kind), values);
}

void ViewMenuActions::trackMenuEvent(int kind) const
{
    trackSelectionEvent(m_view.get(), kind, selection());
}

void ViewMenuActions::trackSelectionEvent(const BoardItemViewFace *view, int kind, const Items &selected)
{
    QMap<QString, QVariant> values;
    if (selected.size() == 1 && selected.first()) {
        BaseItemData *only = selected.first();
        if (only->isInShapeGroup() || only->isShapeMember()) {
            if (const ItemDataShapeGroup *group = ViewMenuRules::groupOf(*only))
                values.insert(QStringLiteral("shapeCode"), int(group->getShapeType()));
        } else {
            values.insert(QStringLiteral("itemType"), only->getItemType());
        }
    } else {
        values.insert(QStringLiteral("itemType"), 255);
    }
    track(view, kind, values);
}

bool ViewMenuActions::isOneText() const
{
    const Items selected = selection();
    return selected.size() == 1 && selected.first() && selected.first()->getItemType() == ItemTypeText;
}

ItemDataShapeGroup *ViewMenuActions::oneArrow() const
{
    const Items selected = selection();
    if (selected.size() != 1 || !selected.first())
        return nullptr;
    ItemDataShapeGroup *group = ViewMenuRules::groupOf(*selected.first());
    return group && group->getShapeType() == ItemDataShapeGroup::kShapeArrow ? group : nullptr;
}

void ViewMenuActions::changeShapeLineWidth(const ItemDataShapeGroup &group, int width)
{
    if (m_controller)
        BoardShapeKit::changeLineWidth(*m_controller, m_controller->getShapeKit(), group, width);
}

void ViewMenuActions::refreshLockState()
{
    // The user who could pick is the one the menu is shown to.
    ViewMenuRules(m_parts, true, true).updateLockState(selectionInOrder());
}

void ViewMenuActions::unlockLockedSelection()
{
    Items locked;
    for (const QPointer<BaseItemData> &item : selectionInOrder()) {
        if (item && item->isLocked())
            locked.append(item);
    }
    if (locked.isEmpty())
        return;
    runRecord<OperateDataChangeLockOrLockSize>(locked, [](auto &record) { record.setAction(1); });
    refreshLockState();
}

void ViewMenuActions::onClickFontSizeValue(int size)
{
    unlockLockedSelection();
    trackMenuEvent(isOneText() ? EventTextSize : EventWidth);
    const Items ordered = selectionInOrder();
    runRecord<OperateDataChangeLineWidth>(ordered, [size](auto &record) { record.setWidth(quint8(size)); });
    if (m_controller)
        m_controller->updateSelectionFrame(ordered);
    if (VyoMenuItem *entry = m_parts.entry(ViewMenuParts::FontSize)) {
        entry->setFontSize(size);
        entry->setIsChecked(false);
    }
    if (VyoFontSizeSelector *sizes = m_parts.sizeSelector)
        sizes->setCurrentSize(size);
}

void ViewMenuActions::onClickBorderColor()
{
    if (!m_parts.borderPicker)
        return;
    const QColor color = m_parts.borderPicker->getSelectedColor();
    unlockLockedSelection();
    // An arrow's head is filled in its line colour.
    if (isOneArrow() && m_parts.fillPicker) {
        const QColor fill = m_parts.fillPicker->getSelectedColor();
        m_parts.setColor(ViewMenuParts::FillColor, fill);
        runRecord<OperateDataChangeFillColor>(selectionInOrder(),
                                              [fill](auto &record) { record.setFillColor(RgbaColor(fill)); });
    }
    trackMenuEvent(isOneText() ? EventTextColor : EventColor);
    m_parts.setColor(ViewMenuParts::BorderColor, color);
    runRecord<OperateDataChangeColor>(selectionInOrder(), [color](auto &record) { record.setColor(RgbaColor(color)); });
}

void ViewMenuActions::onClickBorderWidth()
{
    if (!m_parts.borderPicker)
        return;
    const int width = m_parts.borderPicker->getSelectedSize();
    unlockLockedSelection();
    trackMenuEvent(isOneText() ? EventTextSize : EventWidth);
    if (const ItemDataShapeGroup *arrow = oneArrow()) {
        changeShapeLineWidth(*arrow, width);
        return;
    }
    runRecord<OperateDataChangeLineWidth>(selectionInOrder(), [width](auto &record) { record.setWidth(quint8(width)); });
}

void ViewMenuActions::onLineStyleChange()
{
    if (!m_parts.borderPicker)
        return;
    const int style = m_parts.borderPicker->getLineStyle();
    const Items selected = selection();
    if (selected.size() == 1 && selected.first()) {
        BaseItemData *only = selected.first();
        const bool pressureDotted = !ViewMenuRules::groupOf(*only) && only->getItemType() == ItemTypePressureLine
            && style == BoardToolType::DottedLine;
        if (isOneArrow() || pressureDotted) {
            m_parts.borderPicker->setSelectedLineStyle(BoardToolType::SolidLine);
            return;
        }
    }
    unlockLockedSelection();
    trackMenuEvent(EventLineStyle);
    runRecord<OperateDataChangeLineStyle>(selectionInOrder(), [style](auto &record) { record.setLineStyle(style); });
}

void ViewMenuActions::onClickFontColor()
{
    if (!m_parts.textPicker)
        return;
    const QColor color = m_parts.textPicker->getSelectedColor();
    unlockLockedSelection();
    trackMenuEvent(isOneText() ? EventTextColor : EventColor);
    for (ViewMenuParts::Entry entry : {ViewMenuParts::FontColor, ViewMenuParts::ChangeMoreOnlyOneColor}) {
        if (m_parts.isShown(entry))
            m_parts.setColor(entry, color);
    }
    runRecord<OperateDataChangeColor>(selectionInOrder(), [color](auto &record) { record.setColor(RgbaColor(color)); });
}

void ViewMenuActions::onClickFillColor()
{
    if (!m_parts.fillPicker)
        return;
    const QColor color = m_parts.fillPicker->getSelectedColor();
    unlockLockedSelection();
    trackMenuEvent(isOneText() ? EventTextColor : EventFillColor);
    if (m_parts.isShown(ViewMenuParts::FillColor))
        m_parts.setColor(ViewMenuParts::FillColor, color);
    runRecord<OperateDataChangeFillColor>(selectionInOrder(),
                                          [color](auto &record) { record.setFillColor(RgbaColor(color)); });
}

void ViewMenuActions::onClickLayer(LayerAction action)
{
    static const QMap<int, int> events{
        {LayerUp, EventLayerUp}, {LayerDown, EventLayerDown}, {LayerTop, EventLayerTop}, {LayerBottom, EventLayerBottom}};
    trackMenuEvent(events.value(action));
    runRecord<OperateDataChangeZValue>(selectionInOrder(), [action](auto &record) { record.setAction(action); });
    m_parts.setChecked(ViewMenuParts::Layer, false);
}

void ViewMenuActions::onClickLock(int action)
{
    trackMenuEvent(action == 1 ? EventLockAll : EventLockSize);
    runRecord<OperateDataChangeLockOrLockSize>(selectionInOrder(), [action](auto &record) { record.setAction(action); });
    refreshLockState();
}

void ViewMenuActions::onClickCopy()
{
    trackMenuEvent(EventCopy);
    if (m_controller) {
        OperateDataCopy record(m_controller->nextOperateId());
        record.setItems(selection(), kPasteOffset);
        m_controller->executeOperate(record);
    }
    m_parts.setChecked(ViewMenuParts::Copy, false);
}

void ViewMenuActions::onClickDelete(const Items &menuItems)
{
    for (const QPointer<BaseItemData> &item : menuItems) {
        const auto *picture = qobject_cast<ItemDataPixmap *>(item.data());
        if (!picture || !picture->getDisplayState())
            continue;
        const VyoPixmapHelper *helper = picture->getPixmapHelper();
        track(m_view.get(), EventDeleteShownPicture, {{QStringLiteral("img_url"), helper ? helper->getOriginUrl() : QString()},
                                        {QStringLiteral("return_url"), helper ? helper->getUrl() : QString()}});
    }
    trackMenuEvent(EventDelete);
    runRecord<OperateDataDeleted>(selectionInOrder(), [](auto &record) { record.setPackaged(false); });
    m_parts.setChecked(ViewMenuParts::Delete, false);
}

void ViewMenuActions::onClickMatting(const Items &menuItems)
{
    auto *picture = menuItems.size() == 1 ? qobject_cast<ItemDataPixmap *>(menuItems.first().data()) : nullptr;
    if (!picture || picture->isMattingBusy() || !m_controller)
        return;
    picture->startMattingProgress();
    if (UtilsPixmapMngr *pictures = m_controller->getPixmapMngr())
        pictures->mattingPixmap(picture->getId());
    if (VyoMenuItem *entry = m_parts.entry(ViewMenuParts::Matting)) {
        entry->setIsEnable(false);
        entry->updateUI();
    }
    track(m_view.get(), EventMatting, {{QStringLiteral("itemType"), picture->getItemType()}});
}

} // namespace VyoPainterBase
