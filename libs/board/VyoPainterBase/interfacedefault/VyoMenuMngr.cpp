/*
 * Builds the board menus' entries and pickers. Most entries are the default menu item with a fixed
 * size and a set of image names, put together by the small helpers at the top; colour entries get
 * only their kind, and the text colour and size entries use classes that paint themselves. The
 * pickers are widgets made for the view. Nothing made here is remembered, so each call gives a new
 * object.
 */
#include "VyoMenuMngr.h"

#include "VyoPainterBase/interfacedefault/VyoFontColorItem.h"
#include "VyoPainterBase/interfacedefault/VyoFontSizeItem.h"
#include "VyoPainterBase/interface/VyoMenuItemSpacer.h"
#include "VyoPainterBase/interface/VyoPainter.h"
#include "VyoPainterBase/interfacedefault/ItemModifyLayer.h"

#include "VyoBasicWidgets/FontBoxInRoom.h"

namespace VyoPainterBase {

namespace {

// The usual entry size; the size entry and the spacer differ in width but keep the height of 28.
const QSizeF kEntrySize(28, 28);

// An image entry: checked, normal, checked-hover, hover, then the two
// disabled images (checked first), all under the board's image folder.
struct EntryImages
{
    const char *checked;
    const char *normal;
    const char *checkedHover;
    const char *hover;
    const char *checkedUnusable;
    const char *unusable;
};

// A name starting with ':' is already a full resource path and stays as it is; "menuitemcopy.svg"
// becomes ":/images/blackboard/menuitemcopy.svg". Null or empty gives an empty path, which the
// entry draws as nothing.
QString imagePath(const char *name)
{
    if (!name || !*name)
        return QString();
    const QString path = QString::fromLatin1(name);
    return path.startsWith(QLatin1Char(':')) ? path : QStringLiteral(":/images/blackboard/") + path;
}

// Gives back the same pointer, so that an entry can be made, sized and returned in one expression.
VyoMenuItemDefault *sizedEntry(VyoMenuItemDefault *entry, const QSizeF &size = kEntrySize)
{
    entry->setFixedEntrySize(size);
    return entry;
}

// The returned QPointer only watches the entry and never deletes it; whoever calls a factory has
// to give the entry an owner.
QPointer<VyoMenuItem> imageEntry(const EntryImages &images)
{
    auto *entry = sizedEntry(new VyoMenuItemDefault);
    entry->setImages(imagePath(images.checked), imagePath(images.normal), imagePath(images.checkedHover),
                     imagePath(images.hover));
    entry->setUnusableImages(imagePath(images.checkedUnusable), imagePath(images.unusable));
    return entry;
}

// The entry has no images yet and stays invisible until setItemColor, which reads the kind set
// here.
QPointer<VyoMenuItem> colorEntry(bool border)
{
    auto *entry = sizedEntry(new VyoMenuItemDefault);
    entry->setColorKind(border);
    return entry;
}

} // namespace

// The three font pickers are one widget class told apart only by the position of their flags. This
// one and the fill picker differ in the fifth and sixth arguments, the fill and text pickers in
// the first and eighth, so the order matters.
QPointer<VyoFontWidget> VyoMenuMngr::createFmModfiyColor(VyoPainter *view)
{
    return new FontBoxInRoom(true, false, view, false, false, true, true, false, false);
}

QPointer<VyoFontWidget> VyoMenuMngr::createFmModfiyFillColor(VyoPainter *view)
{
    return new FontBoxInRoom(true, false, view, false, true, false, true, false, false);
}

QPointer<VyoFontWidget> VyoMenuMngr::createFmModfiyText(VyoPainter *view)
{
    return new FontBoxInRoom(false, false, view, false, true, false, true, true, false);
}

QPointer<VyoModifyLayerInterface> VyoMenuMngr::createFmModfiyLayer(VyoPainter *view)
{
    return new ItemModifyLayer(view);
}

// One image serves all four enabled states, so neither checking nor hovering changes the look.
QPointer<VyoMenuItem> VyoMenuMngr::createMenuItemOpen()
{
    return imageEntry({"menubutton.svg", "menubutton.svg", "menubutton.svg", "menubutton.svg", "", ""});
}

QPointer<VyoMenuItem> VyoMenuMngr::createMenuItemClose()
{
    return imageEntry({"menuitemclose.svg", "menuitemclose.svg", "menuitemclosehover.svg",
                       "menuitemclosehover.svg", "", ""});
}

QPointer<VyoMenuItem> VyoMenuMngr::createMenuItemChangeDrawColor()
{
    return imageEntry({"fontbox/changeColor_more.png", "fontbox/changeColor_more.png",
                       "fontbox/changeColor_more.png", "fontbox/changeColor_more.png", "", ""});
}

// Goes through the virtual factory, so a host that overrides createMenuItemChangeDrawColor changes
// this entry too.
QPointer<VyoMenuItem> VyoMenuMngr::creatMenuItemChangeMoreFillColor()
{
    return createMenuItemChangeDrawColor();
}

// Gives the same kind of entry as createMenuItemBorderColor, with the border icons.
QPointer<VyoMenuItem> VyoMenuMngr::createMenuItemChangeMoreOnlyOneColor()
{
    return colorEntry(true);
}

QPointer<VyoMenuItem> VyoMenuMngr::createMenuItemFontColor()
{
    return sizedEntry(new VyoFontColorItem);
}

// The width of 40 is the 24 of the number plus the 16 of the icon that the entry paints.
QPointer<VyoMenuItem> VyoMenuMngr::createMenuItemFontSize()
{
    return sizedEntry(new VyoFontSizeItem, QSizeF(40, 28));
}

QPointer<VyoMenuItem> VyoMenuMngr::createMenuItemBorderColor()
{
    return colorEntry(true);
}

QPointer<VyoMenuItem> VyoMenuMngr::createMenuItemFillColor()
{
    return colorEntry(false);
}

// Has a size but no images; it draws nothing until the caller sets some.
QPointer<VyoMenuItem> VyoMenuMngr::createMenuItemText()
{
    return sizedEntry(new VyoMenuItemDefault);
}

// Six separate images, so that the locked state can still be told apart while the entry is
// disabled.
QPointer<VyoMenuItem> VyoMenuMngr::createMenuItemLockAll()
{
    return imageEntry({"menuitemlockallselected.svg", "menuitemlockall.svg", "menuitemlockallselectedhover.svg",
                       "menuitemlockallhover.svg", "menuitemlockallselectedunusable.svg",
                       "menuitemlockallunusable.svg"});
}

QPointer<VyoMenuItem> VyoMenuMngr::createMenuItemLockSize()
{
    return imageEntry({"menuitemlocksizeselected.svg", "menuitemlocksize.svg",
                       "menuitemlocksizeselectedhover.svg", "menuitemlocksizehover.svg",
                       "menuitemlocksizeselectedunusable.svg", "menuitemlocksizeunusable.svg"});
}

// Both disabled images are the same, so a disabled entry does not show whether it is checked.
QPointer<VyoMenuItem> VyoMenuMngr::createMenuItemLayer()
{
    return imageEntry({"menuitemlayerselected.svg", "menuitemlayer.svg", "menuitemlayerselectedhover.svg",
                       "menuitemlayerhover.svg", "menuitemlayerunusable.svg", "menuitemlayerunusable.svg"});
}

QPointer<VyoMenuItem> VyoMenuMngr::createMenuItemCopy()
{
    return imageEntry({"menuitemcopy.svg", "menuitemcopy.svg", "menuitemcopyhover.svg", "menuitemcopyhover.svg",
                       "menuitemcopyunusable.svg", "menuitemcopyunusable.svg"});
}

QPointer<VyoMenuItem> VyoMenuMngr::createMenuItemDelete()
{
    return imageEntry({"menuitemdelete.svg", "menuitemdelete.svg", "menuitemdeletehover.svg",
                       "menuitemdeletehover.svg", "menuitemdeleteunusable.svg", "menuitemdeleteunusable.svg"});
}

// These images lie outside the blackboard folder, hence the full resource paths.
QPointer<VyoMenuItem> VyoMenuMngr::createMenuItemMatting()
{
    return imageEntry({":/images/vyographicscontextmenu/mattingItemChecked.svg",
                       ":/images/vyographicscontextmenu/mattingItem.svg",
                       ":/images/vyographicscontextmenu/mattingItemHover.svg",
                       ":/images/vyographicscontextmenu/mattingItemHover.svg",
                       ":/images/vyographicscontextmenu/mattingItemDisable.svg",
                       ":/images/vyographicscontextmenu/mattingItemDisable.svg"});
}

// A line one unit wide in white at an alpha of 21 out of 255, about 8 percent.
QPointer<VyoMenuItem> VyoMenuMngr::createMenuItemSpacer()
{
    auto *spacer = new VyoMenuItemSpacer;
    spacer->setSpacerColor(QColor(255, 255, 255, 21));
    spacer->setFixedEntrySize(QSizeF(1, 28));
    return spacer;
}

QPixmap VyoMenuMngr::getBackgroundImage()
{
    return QPixmap(QStringLiteral(":/images/blackboard/menubarbackground.png"));
}

} // namespace VyoPainterBase
