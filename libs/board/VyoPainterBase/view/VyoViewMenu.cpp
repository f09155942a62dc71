/*
 * Draws and runs the floating bar of entries shown near a selection, and opens the pop-ups through
 * which colours, font size and layer order are changed. updateMenuItems takes in a selection,
 * reduces it to the distinct items in m_items and decides which entries show; updatePosition then
 * places the bar inside the visible area. A release on an entry either toggles a pop-up or calls
 * m_actions, and the pop-ups' own signals end in m_actions too. Entries and pop-ups live in
 * m_parts and are built on first need by lazyInit. While m_active is false, updates, placement and
 * pointer input are ignored; m_expanded chooses between the full bar and its Open entry alone.
 */
#include "VyoViewMenu.h"

#include "VyoPainterBase/VyoDrawingDefaults.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/interfacedefault/VyoInterfaceMngr.h"
#include "VyoPainterBase/interfacedefault/VyoMenuMngr.h"
#include "VyoPainterBase/interface/VyoMixFile.h"
#include "VyoPainterBase/interface/VyoPainter.h"
#include "VyoPainterBase/model/itemData/ItemDataShapeGroup.h"
#include "VyoPainterBase/view/MenuBarGeometry.h"
#include "VyoPainterBase/view/VyoFontSizeSelector.h"
#include "VyoPainterBase/viewbase/BoardSelectionFace.h"
#include "VyoPainterBase/viewbase/BoardPointerFace.h"

#include <QDebug>
#include <QEasingCurve>
#include <QGraphicsLinearLayout>
#include <QGraphicsScene>
#include <QPropertyAnimation>

#include <cmath>

namespace VyoPainterBase {

namespace {

using Parts = ViewMenuParts;

const int kShakeDistance = 5;
const int kShakeMs = 300;
const int kOpenEvent = 24;
const int kCloseEvent = 25;

// The first show makes Qt polish the widget and settle its size, so a later placement works with
// real measurements. Hiding it in the same call leaves no time for the event loop to paint it.
void hideOnce(QWidget *popup)
{
    popup->show();
    popup->hide();
}

} // namespace

VyoViewMenu::VyoViewMenu(QGraphicsScene *scene, BoardPointerFace *view, VyoController *controller)
    : m_scene(scene)
    , m_view(view)
    , m_controller(controller)
    , m_actions(m_parts, view, controller)
{
    setZValue(kMenuZValue);
    // Shown by an update of an active menu only.
    hide();
    if (m_view)
        connect(m_view->painter(), &VyoPainter::currentPageChanged, this, &VyoViewMenu::onBlackBoardChangePage);
}

// Deleting null does nothing, so pop-ups that were never created need no check here.
VyoViewMenu::~VyoViewMenu()
{
    closePopups();
    // The pop-ups live on the view; the entries are this item's children.
    delete m_parts.borderPicker.data();
    delete m_parts.fillPicker.data();
    delete m_parts.textPicker.data();
    delete m_parts.layerWidget.data();
    delete m_parts.sizeSelector.data();
}

// The width comes from the widget's own geometry but the height is fixed. Painting, placement and
// isPointOnMenu all rest on this rectangle, so a change here shifts all three.
QRectF VyoViewMenu::boundingRect() const
{
    QRectF rect = QGraphicsWidget::boundingRect();
    rect.setHeight(kMenuHeight);
    return rect;
}

// Paints the background alone; the entries are child items and paint themselves. A collapsed bar
// has no background, and neither has one whose image lazyInit has not fetched yet.
void VyoViewMenu::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    if (m_background.isNull() || !m_expanded)
        return;
    MenuBarGeometry::paintThreeSlice(painter, m_background, boundingRect());
}

void VyoViewMenu::onBlackBoardChangePage(double page)
{
    Q_UNUSED(page)
    closePopups();
}

// ---- building ----

void VyoViewMenu::lazyInit()
{
    // A differing entry count means that entries vanished since the last build. For example, with
    // 14 left of 15 built, the bar is laid out again and the one empty slot is filled anew.
    if (m_built && m_parts.entryCount() == m_builtEntries)
        return;
    if (m_built) {
        qDebug() << "[debugmenu]##################################menu item removed." << m_parts.entryCount();
        m_built = false;
    }
    // Without a view, services or a menu manager nothing is built and m_built stays false, so each
    // later call tries again.
    VyoInterfaceMngr *services = m_view ? m_view->getInterfaceMngr().data() : nullptr;
    VyoMenuMngr *manager = services ? services->getMenuMngr() : nullptr;
    if (!manager)
        return;
    m_built = true;
    // The old layout goes; surviving entries are laid out again below, in
    // table order, so a rebuild loses none of them.
    setLayout(nullptr);
    m_background = manager->getBackgroundImage();
    // With the menu as its parent the layout installs itself there and is owned by it, which is
    // why no setLayout call follows. A rebuild's setLayout(nullptr) deletes it, but not the
    // entries in it.
    m_layout = new QGraphicsLinearLayout(Qt::Horizontal, this);
    m_layout->setSpacing(manager->getItemSpacing());
    m_layout->setContentsMargins(manager->getItemMarginLeft(), manager->getItemMarginTop(),
                                 manager->getItemMarginRight(), manager->getItemMarginBottom());
    createPopups(*manager);
    for (int n = 0; n < Parts::EntryCount; ++n) {
        const auto which = Parts::Entry(n);
        QPointer<VyoMenuItem> &slot = m_parts.slot(which);
        if (!slot)
            slot = Parts::make(*manager, which);
        if (!slot)
            continue;
        // As children the entries move, scale, hide and die with the bar.
        slot->setParentItem(this);
        m_layout->addItem(slot);
    }
    // Counted after the loop, since the manager may not supply every entry. Comparing with the
    // full table size instead would force a rebuild on each call when one is missing.
    m_builtEntries = m_parts.entryCount();
}

// Creates the pop-ups that are still missing and wires them to m_actions. Connecting a surviving
// pop-up again would run its action twice per click. The lambdas hold a pointer to the member
// m_actions; with this menu as context object, the connections end when the menu does.
void VyoViewMenu::createPopups(VyoMenuMngr &manager)
{
    // Only pop-ups made now are connected: a rebuild keeps the others.
    ViewMenuActions *actions = &m_actions;
    const auto prepare = [](VyoFontWidget *picker) {
        hideOnce(picker);
        picker->setLeaveHide(false);
        picker->setValueToLocal(false);
    };
    if (!m_parts.borderPicker && (m_parts.borderPicker = manager.createFmModfiyColor(boardPainter()))) {
        VyoFontWidget *border = m_parts.borderPicker;
        prepare(border);
        connect(border, &VyoFontWidget::colorChanged, this, [actions] { actions->onClickBorderColor(); });
        connect(border, &VyoFontWidget::sizeChanged, this, [actions] { actions->onClickBorderWidth(); });
        connect(border, &VyoFontWidget::lineStyleChange, this, [actions] { actions->onLineStyleChange(); });
    }
    if (!m_parts.fillPicker && (m_parts.fillPicker = manager.createFmModfiyFillColor(boardPainter()))) {
        prepare(m_parts.fillPicker);
        connect(m_parts.fillPicker, &VyoFontWidget::colorChanged, this, [actions] { actions->onClickFillColor(); });
    }
    if (!m_parts.layerWidget && (m_parts.layerWidget = manager.createFmModfiyLayer(boardPainter()))) {
        using Layer = VyoModifyLayerInterface;
        Layer *layer = m_parts.layerWidget;
        hideOnce(layer);
        connect(layer, &Layer::clickLayerUp, this, [actions] { actions->onClickLayer(ViewMenuActions::LayerUp); });
        connect(layer, &Layer::clickLayerDown, this, [actions] { actions->onClickLayer(ViewMenuActions::LayerDown); });
        connect(layer, &Layer::clickLayerTop, this, [actions] { actions->onClickLayer(ViewMenuActions::LayerTop); });
        connect(layer, &Layer::clickLayerBottom, this,
                [actions] { actions->onClickLayer(ViewMenuActions::LayerBottom); });
    }
    if (!m_parts.textPicker && (m_parts.textPicker = manager.createFmModfiyText(boardPainter()))) {
        prepare(m_parts.textPicker);
        connect(m_parts.textPicker, &VyoFontWidget::colorChanged, this, [actions] { actions->onClickFontColor(); });
    }
    // This selector is made here rather than by the manager, and it needs the view for its
    // settings. Its list of sizes is chosen once, at creation.
    if (!m_parts.sizeSelector && m_view) {
        m_parts.sizeSelector = new VyoFontSizeSelector(boardPainter(), m_view->isInClassroom());
        m_parts.sizeSelector->setSizes(VyoFontSizeSelector::menuSizes(m_view->isAddFontSize()));
        hideOnce(m_parts.sizeSelector);
        connect(m_parts.sizeSelector, &VyoFontSizeSelector::clickValue, this,
                [actions](int size) { actions->onClickFontSizeValue(size); });
    }
}

// ---- entries for a selection ----

bool VyoViewMenu::isHiddenForText() const
{
    // A text being typed needs the room, except on an electronic board.
    return !VyoDrawingDefaults::instance().isElectronicMode() && m_view && boardPainter()->isEditingText();
}

void VyoViewMenu::hideMenu()
{
    hide();
    updateGeometry();
}

// Fills m_items with the distinct items to act on, and the two colour maps with the colours in
// use. A member of a shape group stands for its whole group: two selected members of one group and
// a separate line give two items, not three. Null items, and members whose group is not found, are
// skipped.
void VyoViewMenu::collectItems(const Items &selected)
{
    m_lineColors.clear();
    m_fillColors.clear();
    QMap<VyoXUuid, QPointer<BaseItemData>> byId;
    for (const QPointer<BaseItemData> &item : selected) {
        if (!item)
            continue;
        if (item->isInShapeGroup() || item->isShapeMember()) {
            ItemDataShapeGroup *group = ViewMenuRules::groupOf(*item);
            if (!group)
                continue;
            m_lineColors.insert(group->getLineColor().name(), group);
            if (ViewMenuRules::isFilledShapeType(group->getShapeType()))
                m_fillColors.insert(group->getFillColor().name(), group);
            byId.insert(group->getId(), group);
        } else if (item->getItemType() == ItemTypePixmap) {
            // Pixmaps add no line or fill colour, so they do not influence the colour entries.
            byId.insert(item->getId(), item);
        } else {
            m_lineColors.insert(item->getLineColor().name(), item);
            if (ViewMenuRules::isClosedShape(item->getItemType()))
                m_fillColors.insert(item->getFillColor().name(), item);
            byId.insert(item->getId(), item);
        }
    }
    // Assigned only after the loop: onClickOpen and onClickClose pass m_items itself as the
    // selection, so writing to it earlier would change the list being read. The result is in the
    // order of the ids, not of the selection.
    m_items = byId.values();
}

// Brings the bar in line with a selection. Callers set m_expanded beforehand, because it decides
// whether just the Open entry or the full set is worked out.
void VyoViewMenu::updateMenuItems(const Items &selected)
{
    if (!m_active)
        return;
    // While the bar gives way to typed text the selection is not collected, so m_items keeps what
    // it held before.
    if (isHiddenForText()) {
        lazyInit();
        hideMenu();
        return;
    }
    collectItems(selected);
    lazyInit();
    // Remembers the area covered before the entries change; updatePosition adds the old and new
    // places to it.
    m_menuRect = sceneBoundingRect();
    if (!m_expanded) {
        setVisible(!selected.isEmpty());
        m_parts.setShown(Parts::Open, true);
        updateGeometry();
        return;
    }
    m_parts.setShown(Parts::Open, false);
    m_parts.setShown(Parts::Close, true);
    if (m_items.isEmpty()) {
        hide();
        closePopups();
    } else {
        updateExpandedEntries(selected);
        // updateExpandedEntries may have hidden the bar because of locked items. There is then
        // nothing to align the pop-ups with, and the stored place of the lock entry is kept.
        if (!isVisible())
            return;
        repositionPopups();
    }
    updateGeometry();
    // shakeItem swings the entry around this place and returns it there.
    if (const VyoMenuItem *lockAll = m_parts.entry(Parts::LockAll))
        m_lockAllGeometry = lockAll->geometry();
}

// Needs a non-empty m_items, which the caller checks. The case is chosen by m_items, so several
// members of one group count as a single item, while the lock state is worked out from the raw
// selection.
void VyoViewMenu::updateExpandedEntries(const Items &selected)
{
    ViewMenuRules rules(m_parts, m_leader, m_mattingAllowed);
    if (m_items.size() > 1) {
        // The bar is shown before its entries are set, since Qt keeps a child item hidden as long
        // as its parent is hidden.
        show();
        if (!rules.updateLockState(selected)) {
            closePopups();
            hideMenu();
            return;
        }
        rules.updateLineColorEntries(m_lineColors);
        rules.updateFillColorEntries(m_fillColors);
        // These entries are for one item, so a mixed selection hides them whatever it contains.
        for (Parts::Entry entry : {Parts::BorderColor, Parts::FontColor, Parts::FontSize, Parts::Matting,
                                   Parts::LockSize})
            m_parts.setShown(entry, false);
        m_parts.setShown(Parts::Spacer, true);
        m_parts.setShown(Parts::LockAll, m_leader);
    } else {
        BaseItemData *only = m_items.first();
        // A locked item offers nothing to a user who is not the leader, so the bar goes away
        // before any entry is worked out.
        if (!m_leader && only->isLocked()) {
            hideMenu();
            return;
        }
        show();
        if (!rules.updateLockState(selected)) {
            closePopups();
            hideMenu();
            return;
        }
        // Start from hidden, so that entries left over from the previous item do not remain; the
        // rules below turn on those that fit this one.
        for (Parts::Entry entry : {Parts::BorderColor, Parts::FillColor, Parts::FontColor, Parts::FontSize,
                                   Parts::Matting, Parts::Spacer})
            m_parts.setShown(entry, false);
        if (const ItemDataShapeGroup *group = qobject_cast<ItemDataShapeGroup *>(only))
            rules.updateShapeGroupEntries(*group);
        else
            rules.updateSingleItemEntries(*only);
        // This must follow the rules above, because it overrides what they set: audio and video
        // items get neither lock entry, even for the leader.
        const bool media = only->getItemType() == ItemTypeAudio || only->getItemType() == ItemTypeVideo;
        if (media)
            m_parts.setShown(Parts::LockSize, false);
        m_parts.setShown(Parts::LockAll, m_leader && !media);
        for (Parts::Entry entry : {Parts::ChangeDrawColor, Parts::ChangeMoreOnlyOneColor, Parts::ChangeMoreFillColor})
            m_parts.setShown(entry, false);
    }
    // Common to both cases, and reached only if neither lock test has hidden the bar.
    for (Parts::Entry entry : {Parts::Layer, Parts::Copy, Parts::Delete})
        m_parts.setShown(entry, true);
}

// ---- placement ----

void VyoViewMenu::updatePosition(const QPointF &anchor, const QRectF &visibleSceneRect)
{
    // Centres the bar below the anchor, then pushes it back inside the visible area. The anchor
    // and the rectangle are stored so that opening or closing the bar can place it again without a
    // new call from outside.
    if (!m_active || !m_view)
        return;
    m_anchor = anchor;
    m_visibleRect = visibleSceneRect;
    const QRectF old = sceneBoundingRect().united(m_menuRect);
    const VyoPainter *view = boardPainter();
    // Scaling by the inverse of the zoom keeps the bar at the same size on screen: at zoom 2 it is
    // drawn at 0.5. It also lets w and h below be used as view pixels. A zoom of zero would divide
    // by zero, so the old scale then stays.
    const double zoom = view->getXScale();
    if (zoom > 0)
        setScale(1.0 / zoom);
    // From here on the place is worked out in view pixels; the gap of 8 is in scene units and so
    // grows with the zoom.
    const QPoint p = view->mapFromScene(anchor + QPointF(0, 8));
    const qreal w = boundingRect().width();
    const qreal h = boundingRect().height();
    qreal x = p.x() - w / 2;
    qreal y = p.y();
    const double right = visibleSceneRect.right() * zoom;
    if (right < x + w + 10)
        x = right - w - 10;
    const QPoint topLeft = view->mapFromScene(visibleSceneRect.topLeft());
    const QPoint bottomLeft = view->mapFromScene(visibleSceneRect.bottomLeft());
    // Tested after the right edge, so a bar too wide for the area keeps its left end in view. With
    // a width of 300, the anchor at pixel 100 and the area starting at 0, x is -50 and becomes 10.
    if (x < topLeft.x() + 10)
        x = topLeft.x() + 10;
    if (y > bottomLeft.y() - h)
        y = bottomLeft.y() - h;
    // The top is tested last and wins over the bottom. With an area from 0 to 600 and a height of
    // 60, a y of 580 becomes 540; if the area is only 40 high, -20 becomes 0.
    if (y <= topLeft.y())
        y = topLeft.y();
    setPos(view->mapToScene(QPoint(int(x), int(y))));
    updateGeometry();
    if (m_layout)
        m_layout->updateGeometry();
    // Now covers the bar's former places as well as the new one.
    m_menuRect = old.united(sceneBoundingRect());
}

// ---- pointer input ----

VyoPainter *VyoViewMenu::boardPainter() const
{
    return m_view ? m_view->painter() : nullptr;
}

QPointF VyoViewMenu::scenePointOf(const VyoXGesturePoint &point) const
{
    return m_view ? m_view->transPtFromGesture2Scene(point) : point.globalPos();
}

// Returns the first visible entry that contains the point, or null. The entries are built first if
// needed. Spacer is not in the list, so a point on it hits nothing.
QPointer<VyoMenuItem> VyoViewMenu::menuItemAt(const QPointF &scenePoint)
{
    if (isHiddenForText())
        return nullptr;
    lazyInit();
    static const Parts::Entry order[] = {
        Parts::Open,   Parts::Close,    Parts::FontColor, Parts::FontSize,        Parts::BorderColor,
        Parts::FillColor, Parts::LockAll, Parts::LockSize, Parts::Layer,          Parts::Copy,
        Parts::Delete, Parts::Matting,  Parts::ChangeDrawColor, Parts::ChangeMoreOnlyOneColor,
        Parts::ChangeMoreFillColor,
    };
    for (Parts::Entry entry : order) {
        VyoMenuItem *item = m_parts.entry(entry);
        if (item && item->isVisible() && item->containsPt(scenePoint))
            return item;
    }
    return nullptr;
}

// A press runs no action; it notes the entry, and next to the entries it closes the pop-ups. The
// action waits for the release.
void VyoViewMenu::onPress(const VyoXGesturePoint &point)
{
    if (!m_active)
        return;
    m_pointed = menuItemAt(scenePointOf(point));
    if (!m_pointed)
        closePopups();
    m_previousPointed = m_pointed;
}

void VyoViewMenu::onMove(const VyoXGesturePoint &point)
{
    if (!m_active)
        return;
    m_pointed = menuItemAt(scenePointOf(point));
    if (m_pointed)
        m_pointed->setIsHover(true);
    // Hover is taken from the old entry only when the pointer has left it, so moving within one
    // entry keeps it lit.
    if (m_previousPointed && m_previousPointed != m_pointed)
        m_previousPointed->setIsHover(false);
    m_previousPointed = m_pointed;
}

// Runs the entry under the release point, which need not be the one that was pressed.
void VyoViewMenu::onRelease(const VyoXGesturePoint &point)
{
    if (!m_active)
        return;
    // Drops a release that follows the last accepted one too soon. A dropped release does not
    // restart the interval. The unsigned 32-bit difference survives a wrap of the clock: from
    // 4294967290 to 10 it gives 16. m_released lets the first release through, as there is none to
    // compare with.
    if (m_released && quint32(point.timestamp() - m_lastRelease.timestamp()) < kReleaseDebounceMs)
        return;
    m_released = true;
    m_lastRelease = point;
    m_pointed = menuItemAt(scenePointOf(point));
    if (m_pointed)
        m_pointed->setIsHover(false);
    runEntry(m_pointed);
}

bool VyoViewMenu::isPointOnMenu(const QPointF &scenePoint)
{
    return m_active && isVisible() && sceneBoundingRect().contains(scenePoint);
}

void VyoViewMenu::runEntry(VyoMenuItem *entry)
{
    if (!entry)
        return;
    // The entry is known not to be null here, so an empty slot can never match it.
    const auto is = [this, entry](Parts::Entry which) { return m_parts.entry(which) == entry; };
    if (is(Parts::Open))
        onClickOpen();
    else if (is(Parts::Close))
        onClickClose();
    else if (is(Parts::BorderColor))
        toggleBorderPicker();
    else if (is(Parts::FillColor) || is(Parts::ChangeMoreFillColor))
        toggleFillPicker();
    else if (is(Parts::FontColor) || is(Parts::ChangeDrawColor) || is(Parts::ChangeMoreOnlyOneColor))
        toggleTextPicker();
    else if (is(Parts::FontSize))
        toggleFontSizeSelector();
    else if (is(Parts::Layer))
        toggleLayerWidget();
    else if (is(Parts::LockAll) || is(Parts::LockSize)) {
        closePopups();
        m_actions.onClickLock(is(Parts::LockAll) ? 1 : 2);
    } else if (is(Parts::Copy) && !isAllLocked(m_items)) {
        // Reached only if the lock test let the click pass. That test shakes the lock entry when
        // it refuses, so the entry is compared first; the other way round, clicks on later entries
        // would shake it too.
        closePopups();
        m_actions.onClickCopy();
    } else if (is(Parts::Delete) && !isAllLocked(m_items)) {
        closePopups();
        m_actions.onClickDelete(m_items);
    } else if (is(Parts::Matting)) {
        closePopups();
        m_actions.onClickMatting(m_items);
    }
}

// The flag is set before the update, which reads it. The bar is then placed again because its
// width has changed with the number of entries.
void VyoViewMenu::onClickOpen()
{
    m_expanded = true;
    updateMenuItems(m_items);
    updateGeometry();
    updatePosition(m_anchor, m_visibleRect);
    m_actions.trackMenuEvent(kOpenEvent);
}

void VyoViewMenu::onClickClose()
{
    m_expanded = false;
    // Starts at Close, so slots before it in the table are left alone; updateMenuItems shows Open
    // again.
    for (int n = Parts::Close; n < Parts::EntryCount; ++n)
        m_parts.setShown(Parts::Entry(n), false);
    updateMenuItems(m_items);
    updateGeometry();
    updatePosition(m_anchor, m_visibleRect);
    closePopups();
    m_actions.trackMenuEvent(kCloseEvent);
}

// ---- pop-ups ----

void VyoViewMenu::closePopups()
{
    // Hides the pop-ups and then clears the check marks of entries that open them. A caller that
    // wants an entry checked has to set it after this call, as the toggle methods do.
    for (QWidget *popup : std::initializer_list<QWidget *>{m_parts.borderPicker, m_parts.fillPicker,
                                                           m_parts.textPicker, m_parts.layerWidget,
                                                           m_parts.sizeSelector}) {
        if (popup)
            popup->setVisible(false);
    }
    for (Parts::Entry entry : {Parts::FontColor, Parts::FontSize, Parts::BorderColor, Parts::FillColor,
                               Parts::ChangeMoreOnlyOneColor, Parts::Layer})
        m_parts.setChecked(entry, false);
}

// The lower end of the visible area is converted to view pixels, the coordinates in which the
// pop-up is placed. Without a view the result is an empty rectangle.
QRect VyoViewMenu::popupGeometry(Parts::Entry at, const QWidget *popup) const
{
    if (!m_view)
        return QRect();
    const int bottom = boardPainter()->mapFromScene(m_view->getVisibleSceneRect().bottomRight()).y();
    return MenuBarGeometry::popupRect(boardPainter(), this, m_parts.entry(at), popup, bottom);
}

// Opens the pop-up at the entry, or closes it if it was open; true means that it is now shown. If
// one of the others is open, closePopups hides this pop-up as well, so the visibility test further
// down finds it closed and opens it.
bool VyoViewMenu::togglePopup(QWidget *popup, Parts::Entry at, std::initializer_list<QWidget *> others)
{
    for (QWidget *other : others) {
        if (other && other->isVisible()) {
            closePopups();
            break;
        }
    }
    if (!popup)
        return false;
    if (popup->isVisible()) {
        closePopups();
        return false;
    }
    popup->setVisible(true);
    popup->setGeometry(popupGeometry(at, popup));
    return true;
}

void VyoViewMenu::toggleTextPicker()
{
    togglePopup(m_parts.textPicker, Parts::FontColor,
                {m_parts.sizeSelector, m_parts.fillPicker, m_parts.layerWidget});
    for (Parts::Entry entry : {Parts::FontColor, Parts::ChangeMoreOnlyOneColor, Parts::BorderColor})
        m_parts.setChecked(entry, true);
    m_parts.setChecked(Parts::FontSize, false);
}

void VyoViewMenu::toggleFontSizeSelector()
{
    togglePopup(m_parts.sizeSelector, Parts::FontSize, {m_parts.textPicker, m_parts.layerWidget});
    m_parts.setChecked(Parts::FontSize, true);
    m_parts.setChecked(Parts::FontColor, false);
}

void VyoViewMenu::toggleBorderPicker()
{
    togglePopup(m_parts.borderPicker, Parts::BorderColor, {m_parts.fillPicker, m_parts.layerWidget});
    // Asks for the current selection rather than using m_items, which holds groups in place of
    // their members. With one item selected, its group decides about the line switch if it has
    // one; with several, the switch keeps its last setting.
    const Items selected = m_view && m_view->selectionFace() ? m_view->selectionFace()->getSelectedItems() : Items();
    if (m_parts.borderPicker && selected.size() == 1 && selected.first()) {
        BaseItemData *only = selected.first();
        const ItemDataShapeGroup *group = ViewMenuRules::groupOf(*only);
        m_parts.borderPicker->setIsSupportLineSwitch(group ? group->isSupportLineStyle()
                                                           : only->isSupportLineStyle());
    }
    m_parts.setChecked(Parts::BorderColor, true);
    m_parts.setChecked(Parts::FillColor, false);
    m_parts.setChecked(Parts::Layer, false);
}

// Does its own toggling instead of calling togglePopup, because the place is also kept in
// m_fillPickerGeometry for repositionPopups.
void VyoViewMenu::toggleFillPicker()
{
    QWidget *picker = m_parts.fillPicker;
    for (QWidget *other : std::initializer_list<QWidget *>{m_parts.borderPicker, m_parts.layerWidget,
                                                           m_parts.textPicker}) {
        if (other && other->isVisible()) {
            closePopups();
            break;
        }
    }
    if (picker && picker->isVisible()) {
        closePopups();
    } else if (picker) {
        const QRect placed = popupGeometry(Parts::FillColor, picker);
        // Only a moved corner replaces the stored rectangle. If 200 by 80 at (100, 50) is stored
        // and the new result is 200 by 120 at the same corner, the stored size remains.
        if (placed.topLeft() != m_fillPickerGeometry.topLeft())
            m_fillPickerGeometry = placed;
        picker->setVisible(true);
        picker->setGeometry(m_fillPickerGeometry);
    }
    m_parts.setChecked(Parts::Layer, false);
    m_parts.setChecked(Parts::FillColor, true);
    m_parts.setChecked(Parts::BorderColor, false);
}

// The lock test comes first, so a refused click shakes the lock entry and leaves open pop-ups as
// they are.
void VyoViewMenu::toggleLayerWidget()
{
    if (isAllLocked(m_items))
        return;
    for (QWidget *other : std::initializer_list<QWidget *>{m_parts.borderPicker, m_parts.fillPicker,
                                                           m_parts.sizeSelector, m_parts.textPicker}) {
        if (other && other->isVisible()) {
            closePopups();
            break;
        }
    }
    m_parts.setChecked(Parts::FillColor, false);
    m_parts.setChecked(Parts::BorderColor, false);
    QWidget *layer = m_parts.layerWidget;
    if (!layer)
        return;
    if (layer->isVisible()) {
        closePopups();
        m_parts.setChecked(Parts::Layer, false);
        return;
    }
    layer->setVisible(true);
    layer->setGeometry(popupGeometry(Parts::Layer, layer));
    m_parts.setChecked(Parts::Layer, true);
}

// Moves the open pop-ups after their entries, which shift when others appear or go.
void VyoViewMenu::repositionPopups()
{
    if (m_items.isEmpty())
        return;
    const std::pair<QWidget *, Parts::Entry> placed[] = {
        {m_parts.sizeSelector, Parts::FontSize},
        {m_parts.borderPicker, Parts::BorderColor},
        {m_parts.textPicker, Parts::FontColor},
        {m_parts.layerWidget, Parts::Layer},
    };
    for (const auto &row : placed) {
        if (row.first && row.first->isVisible())
            row.first->setGeometry(popupGeometry(row.second, row.first));
    }
    // Unlike the others, the fill picker returns to its stored place and does not follow its
    // entry.
    if (m_parts.fillPicker && m_parts.fillPicker->isVisible())
        m_parts.fillPicker->setGeometry(m_fillPickerGeometry);
}

// Not a plain query: a yes also shakes the lock entry to show why nothing happens. Call it in
// answer to a click, not merely to read the state.
bool VyoViewMenu::isAllLocked(const Items &items)
{
    if (!ViewMenuRules::isAllLocked(items))
        return false;
    shakeItem(m_parts.entry(Parts::LockAll), kShakeDistance);
    return true;
}

// Swings the entry sideways around its stored place. The animation is a child of the entry, so it
// goes with it, and otherwise deletes itself when it ends.
void VyoViewMenu::shakeItem(VyoMenuItem *entry, int distance)
{
    if (!entry)
        return;
    auto *shake = new QPropertyAnimation(entry, "geometry", entry);
    shake->setEasingCurve(QEasingCurve::InOutSine);
    shake->setDuration(kShakeMs);
    // Starting from the stored place, not the current one, keeps a second click during a shake
    // from taking a displaced position as the place of rest.
    const QRectF rest(QPointF(int(m_lockAllGeometry.x()), int(m_lockAllGeometry.y())), entry->size());
    shake->setStartValue(rest);
    int offset = distance;
    for (int step = 1; step < 20; ++step) {
        // The sign flips on odd steps, so each side is held for two: a distance of 5 gives -5, -5,
        // 5, 5, -5 and so on. With 300 ms in 20 steps of 15 ms, the side changes about every 30
        // ms.
        if (step % 2 == 1)
            offset = -offset;
        shake->setKeyValueAt(step / 20.0, rest.translated(offset, 0));
    }
    shake->setEndValue(QRectF(m_lockAllGeometry.toRect()));
    shake->start(QAbstractAnimation::DeleteWhenStopped);
}


} // namespace VyoPainterBase
