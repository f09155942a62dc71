/*
 * Builds and runs the bar shown under a text being typed. The constructor takes the entries and
 * pop-ups from the board's menu manager; with no view or manager the bar stays empty. Scene points
 * come in through the mouse methods, which look up the entry under them and emit a signal or open
 * a pop-up. A pick comes back through the two onClick slots, which store it, refresh the entry,
 * save its index in the settings and emit colour and size together. The bar is a scene item while
 * its pop-ups are widgets on the view, so it must hide, place and delete them itself.
 */
#include "VyoViewMenuText.h"

#include "VyoPainterBase/VyoDrawingDefaults.h"
#include "VyoPainterBase/interface/VyoMenuItem.h"
#include "VyoPainterBase/interface/VyoPainter.h"
#include "VyoPainterBase/interfacedefault/VyoInterfaceMngr.h"
#include "VyoPainterBase/interfacedefault/VyoMenuMngr.h"
#include "VyoPainterBase/view/MenuBarGeometry.h"
#include "VyoPainterBase/view/VyoFontSizeSelector.h"
#include "VyoPainterBase/viewbase/BoardItemViewFace.h"

#include "VyoBasicWidgets/VyoFontWidget.h"

#include <QGraphicsLinearLayout>

namespace VyoPainterBase {

namespace {

// One above VyoViewMenu::kMenuZValue, so this bar paints over the floating menu where both are in
// one scene.
constexpr qreal kTextMenuZ = 999999999999999.0;

VyoMenuMngr *menuManagerOf(BoardItemViewFace *view)
{
    if (!view)
        return nullptr;
    VyoInterfaceMngr *services = view->getInterfaceMngr();
    return services ? services->getMenuMngr() : nullptr;
}

} // namespace

VyoViewMenuText::VyoViewMenuText(BoardItemViewFace *view)
    : m_view(view)
{
    buildMenu();
    updateGeometry();
    setZValue(kTextMenuZ);
    setFlag(QGraphicsItem::ItemIsMovable, false);
    setFlag(QGraphicsItem::ItemIsSelectable, false);
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
    setFlag(QGraphicsItem::ItemAcceptsInputMethod, false);
    setFlag(QGraphicsItem::ItemUsesExtendedStyleOption, true);
    setFlag(QGraphicsItem::ItemIsFocusable, true);
    setFocusPolicy(Qt::StrongFocus);
}

VyoViewMenuText::~VyoViewMenuText()
{
    // The pop-ups live on the view, not in this item.
    delete m_colorPicker.data();
    // Both are QPointers, so a pop-up already destroyed with its parent widget reads as null and
    // the delete does nothing.
    delete m_sizeSelector.data();
}

// The order of the addEntry calls is the order on screen: close, font size, font colour, divider,
// lock, layer, copy, delete. The layout must exist before the first of them, because addEntry
// appends to it.
void VyoViewMenuText::buildMenu()
{
    VyoMenuMngr *menus = menuManagerOf(m_view.get());
    if (!menus)
        return;
    m_background = menus->getBackgroundImage();
    m_layout = new QGraphicsLinearLayout;
    m_layout->setSpacing(menus->getItemSpacing());
    m_layout->setContentsMargins(menus->getItemMarginLeft(), menus->getItemMarginTop(), menus->getItemMarginRight(),
                                 menus->getItemMarginBottom());
    setLayout(m_layout);
    createPopups();
    if (!m_closeEntry)
        addEntry(m_closeEntry, menus->createMenuItemClose());
    if (!m_fontSizeEntry) {
        addEntry(m_fontSizeEntry, menus->createMenuItemFontSize());
        if (m_fontSizeEntry)
            m_fontSizeEntry->setFontSize(m_fontSize);
    }
    if (!m_fontColorEntry) {
        addEntry(m_fontColorEntry, menus->createMenuItemFontColor());
        if (m_fontColorEntry)
            m_fontColorEntry->setItemColor(m_textColor);
    }
    if (!m_dividerEntry)
        addEntry(m_dividerEntry, menus->createMenuItemSpacer());
    // Lock, layer and copy have no action on a text being typed.
    for (QPointer<VyoMenuItem> *slot : {&m_lockEntry, &m_layerEntry, &m_copyEntry}) {
        if (*slot)
            continue;
        QPointer<VyoMenuItem> made = slot == &m_lockEntry    ? menus->createMenuItemLockAll()
                                     : slot == &m_layerEntry ? menus->createMenuItemLayer()
                                                        : menus->createMenuItemCopy();
        addEntry(*slot, made);
        // entryAt does not look at this flag itself; mouseReleaseAt simply has no branch for these
        // three entries.
        if (*slot)
            (*slot)->setIsEnable(false);
    }
    if (!m_deleteEntry)
        addEntry(m_deleteEntry, menus->createMenuItemDelete());
    m_layout->updateGeometry();
    // No outer layout sizes this item, so it takes the preferred size itself; paint and showAt
    // work from the resulting bounds.
    resize(m_layout->effectiveSizeHint(Qt::PreferredSize));
}

// buildMenu calls this only after it has found the manager, which also proves that the view is
// there, so neither is tested here.
void VyoViewMenuText::createPopups()
{
    VyoMenuMngr *menus = menuManagerOf(m_view.get());
    if (!m_colorPicker) {
        m_colorPicker = menus->createFmModfiyText(widget());
        if (m_colorPicker) {
            connect(m_colorPicker, &VyoFontWidget::colorChanged, this, &VyoViewMenuText::onClickFontColor);
            m_colorPicker->show();
            m_colorPicker->hide();
            m_colorPicker->setLeaveHide(false);
            m_colorPicker->setValueToLocal(false);
            m_colorPicker->setSelectedColor(m_textColor);
        }
    }
    if (!m_sizeSelector) {
        m_sizeSelector = new VyoFontSizeSelector(widget(), m_view->isInClassroom());
        connect(m_sizeSelector, &VyoFontSizeSelector::clickValue, this, &VyoViewMenuText::onClickFontSizeValue);
        m_sizeSelector->installEventFilter(m_sizeSelector);
        m_sizeSelector->show();
        m_sizeSelector->hide();
        m_sizeSelector->setSizes(VyoFontSizeSelector::menuSizes(m_view->isAddFontSize()));
        m_sizeSelector->setCurrentSize(m_fontSize);
    }
}

// A null entry still overwrites the slot, and later code skips it by testing the slot. With the
// bar as parent item the entry is drawn with the bar and deleted with it.
void VyoViewMenuText::addEntry(QPointer<VyoMenuItem> &slot, QPointer<VyoMenuItem> made)
{
    slot = made;
    if (!made)
        return;
    made->setParentItem(this);
    m_layout->addItem(made);
}

// Left-to-right order with the divider included; entryAt leaves the divider out, so the mouse
// methods cannot hover or click it.
QList<VyoMenuItem *> VyoViewMenuText::getEntries() const
{
    QList<VyoMenuItem *> entries;
    for (VyoMenuItem *entry : {m_closeEntry.data(), m_fontSizeEntry.data(), m_fontColorEntry.data(), m_dividerEntry.data(), m_lockEntry.data(),
                               m_layerEntry.data(), m_copyEntry.data(), m_deleteEntry.data()})
        if (entry)
            entries << entry;
    return entries;
}

void VyoViewMenuText::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    MenuBarGeometry::paintThreeSlice(painter, m_background, boundingRect());
}

void VyoViewMenuText::showAt(const QPointF &anchor, const QRectF &visibleSceneRect)
{
    closePopups();
    if (!m_view)
        return;
    const double zoom = widget()->getXScale();
    // The view magnifies the scene by the zoom, and a scale of 1 / zoom cancels that: at zoom 2
    // the scale is 0.5 and a bar 40 units high stays 40 pixels high. That is why w and h below can
    // be used as view pixels.
    if (zoom > 0)
        setScale(1.0 / zoom);
    const qreal w = boundingRect().width();
    const qreal h = boundingRect().height();
    const QPoint viewAnchor = widget()->mapFromScene(anchor + QPointF(0, 8));
    qreal x = viewAnchor.x() - w / 2;
    qreal y = viewAnchor.y();
    const qreal right = visibleSceneRect.right() * zoom;
    if (x + w + 10 > right)
        x = right - w - 10;
    const int left = widget()->mapFromScene(visibleSceneRect.topLeft()).x();
    // This runs after the right-hand limit, so a bar too wide for the visible part keeps its left
    // end in view, 10 pixels in, and runs over on the right.
    if (x < left + 10)
        x = left + 10;
    const int bottom = widget()->mapFromScene(visibleSceneRect.bottomLeft()).y();
    // With a bar 40 high and the visible bottom at 600, y is at most 560.
    if (y > bottom - h)
        y = bottom - h;
    setPos(widget()->mapToScene(QPoint(int(x), int(y))));
    updateGeometry();
    if (m_layout)
        m_layout->updateGeometry();
}

void VyoViewMenuText::setTextFont(const QColor &color, int size)
{
    m_textColor = color;
    m_fontSize = size;
    if (m_colorPicker) {
        m_colorPicker->setSelectedColor(color);
        m_colorPicker->setSelectedSize(size);
    }
    if (m_fontColorEntry)
        m_fontColorEntry->setItemColor(color);
    if (m_fontSizeEntry)
        m_fontSizeEntry->setFontSize(size);
    if (m_sizeSelector)
        m_sizeSelector->setCurrentSize(size);
}

VyoMenuItem *VyoViewMenuText::entryAt(const QPointF &scenePos) const
{
    for (VyoMenuItem *entry : {m_closeEntry.data(), m_fontColorEntry.data(), m_fontSizeEntry.data(), m_lockEntry.data(), m_layerEntry.data(),
                               m_copyEntry.data(), m_deleteEntry.data()}) {
        if (entry && entry->isVisible() && entry->containsPt(scenePos))
            return entry;
    }
    return nullptr;
}

void VyoViewMenuText::mousePressAt(const QPointF &scenePos)
{
    m_current = entryAt(scenePos);
    if (!m_current)
        closePopups();
    m_last = m_current;
}

void VyoViewMenuText::mouseMoveAt(const QPointF &scenePos)
{
    m_current = entryAt(scenePos);
    if (m_current)
        m_current->setIsHover(true);
    // The old hover mark is cleared only once the pointer has left that entry; an entry deleted in
    // between reads as null and is skipped.
    if (m_last && m_last != m_current)
        m_last->setIsHover(false);
    m_last = m_current;
}

void VyoViewMenuText::mouseReleaseAt(const QPointF &scenePos)
{
    m_current = entryAt(scenePos);
    // Needed before the comparisons: with no entry under the point m_current is null and would
    // equal the slot of an entry the manager did not give, so clickClose could go out by accident.
    if (!m_current)
        return;
    if (m_current == m_closeEntry) {
        emit clickClose();
    } else if (m_current == m_deleteEntry) {
        emit clickDelete();
    } else if (m_current == m_fontColorEntry) {
        placePopup(m_colorPicker, m_fontColorEntry);
    } else if (m_current == m_fontSizeEntry) {
        placePopup(m_sizeSelector, m_fontSizeEntry);
    }
}

int VyoViewMenuText::visibleBottom() const
{
    return m_view ? widget()->mapFromScene(m_view->getVisibleSceneRect().bottomRight()).y() : 0;
}

void VyoViewMenuText::placePopup(QWidget *popup, VyoMenuItem *entry)
{
    // Runs before the null test, so the other pop-up closes even when the wanted one is missing. A
    // second release on the same entry shows its pop-up again rather than closing it.
    closePopups();
    if (!popup)
        return;
    popup->show();
    popup->setGeometry(MenuBarGeometry::popupRect(widget(), this, entry, popup, visibleBottom()));
}

void VyoViewMenuText::openPopup(QWidget *popup, VyoMenuItem *entry)
{
    placePopup(popup, entry);
    // Must come after placePopup, whose closePopups clears the mark of both entries.
    if (entry)
        entry->setIsChecked(true);
}

void VyoViewMenuText::showColorPopup()
{
    openPopup(m_colorPicker, m_fontColorEntry);
}

void VyoViewMenuText::showSizePopup()
{
    openPopup(m_sizeSelector, m_fontSizeEntry);
}

void VyoViewMenuText::closePopups()
{
    if (m_colorPicker)
        m_colorPicker->hide();
    if (m_sizeSelector)
        m_sizeSelector->hide();
    if (m_fontColorEntry)
        m_fontColorEntry->setIsChecked(false);
    if (m_fontSizeEntry)
        m_fontSizeEntry->setIsChecked(false);
}

bool VyoViewMenuText::isPointOnPopup(const QPointF &scenePos) const
{
    if (!m_view)
        return false;
    // The geometry of a pop-up is in view coordinates, not scene coordinates.
    const QPoint point = widget()->mapFromScene(scenePos);
    return (m_colorPicker && m_colorPicker->isVisible() && m_colorPicker->geometry().contains(point))
           || (m_sizeSelector && m_sizeSelector->isVisible() && m_sizeSelector->geometry().contains(point));
}

void VyoViewMenuText::onClickFontColor()
{
    if (!m_colorPicker)
        return;
    m_textColor = m_colorPicker->getSelectedColor();
    if (m_fontColorEntry)
        m_fontColorEntry->setItemColor(m_textColor);
    if (m_view)
        widget()->setSetting(QStringLiteral("textColor"), QVariant(colorIndexOf(m_textColor)));
    emit clickFontChange(m_textColor, m_fontSize);
}

void VyoViewMenuText::onClickFontSizeValue(int size)
{
    m_fontSize = size;
    if (m_fontSizeEntry)
        m_fontSizeEntry->setFontSize(size);
    if (m_view)
        widget()->setSetting(QStringLiteral("textSize"), QVariant(fontSizeIndexOf(size)));
    emit clickFontChange(m_textColor, m_fontSize);
}

QVariant VyoViewMenuText::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // Sent before the bar enters or leaves a scene. Removing the bar would not hide its pop-ups,
    // since they are not scene items.
    if (change == QGraphicsItem::ItemSceneChange)
        closePopups();
    return QGraphicsWidget::itemChange(change, value);
}

VyoPainter *VyoViewMenuText::widget() const
{
    return m_view ? m_view->painter() : nullptr;
}

} // namespace VyoPainterBase
