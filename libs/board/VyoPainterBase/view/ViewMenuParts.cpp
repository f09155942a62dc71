/*
 * Creates the entries of the floating item menu through the manager's factories and gives
 * null-tolerant access to them. The setters and isShown first look the entry up in the guarded
 * slots, so an entry that is gone is skipped and reads as not shown. visibleKinds builds on
 * isShown to turn the shown entries into report codes, while entryCount counts the surviving
 * pointers whether shown or not. An Entry indexes the slot array directly, so it must be below
 * EntryCount.
 */
#include "ViewMenuParts.h"

#include "VyoPainterBase/interfacedefault/VyoMenuMngr.h"

namespace VyoPainterBase {

QPointer<VyoMenuItem> ViewMenuParts::make(VyoMenuMngr &manager, Entry entry)
{
    switch (entry) {
    case Open:
        return manager.createMenuItemOpen();
    case Close:
        return manager.createMenuItemClose();
    case ChangeDrawColor:
        return manager.createMenuItemChangeDrawColor();
    case ChangeMoreOnlyOneColor:
        return manager.createMenuItemChangeMoreOnlyOneColor();
    case FontSize:
        return manager.createMenuItemFontSize();
    case FontColor:
        return manager.createMenuItemFontColor();
    case BorderColor:
        return manager.createMenuItemBorderColor();
    case FillColor:
        return manager.createMenuItemFillColor();
    case ChangeMoreFillColor:
        return manager.creatMenuItemChangeMoreFillColor();
    case Matting:
        return manager.createMenuItemMatting();
    case Spacer:
        return manager.createMenuItemSpacer();
    case LockAll:
        return manager.createMenuItemLockAll();
    case LockSize:
        return manager.createMenuItemLockSize();
    case Layer:
        return manager.createMenuItemLayer();
    case Copy:
        return manager.createMenuItemCopy();
    case Delete:
        return manager.createMenuItemDelete();
    // EntryCount is a bound and not an entry, so it yields null. With no default label, a compiler
    // can warn when a new Entry has no case here.
    case EntryCount:
        break;
    }
    return nullptr;
}

void ViewMenuParts::setShown(Entry which, bool shown)
{
    if (VyoMenuItem *item = entry(which))
        item->setVisible(shown);
}

bool ViewMenuParts::isShown(Entry which) const
{
    const VyoMenuItem *item = entry(which);
    return item && item->isVisible();
}

void ViewMenuParts::setChecked(Entry which, bool checked)
{
    if (VyoMenuItem *item = entry(which))
        item->setIsChecked(checked);
}

void ViewMenuParts::setEnabled(Entry which, bool enabled)
{
    if (VyoMenuItem *item = entry(which))
        item->setIsEnable(enabled);
}

void ViewMenuParts::setColor(Entry which, const QColor &color)
{
    if (VyoMenuItem *item = entry(which))
        item->setItemColor(color);
}

std::vector<int> ViewMenuParts::visibleKinds() const
{
    // The row order is the order of the result, and it matches neither the Entry order nor the
    // numeric order of the codes. With only Copy and BorderColor shown, the result is {0, 6}. Open
    // and the three entries whose names start with Change have no code, so they are left out even
    // when visible.
    static const std::pair<Entry, VyoMenuItemKind> order[] = {
        {Close, MenuKindClose},       {BorderColor, MenuKindBorderColor}, {FillColor, MenuKindFillColor},
        {Matting, MenuKindMatting},   {Spacer, MenuKindSpacer},           {LockAll, MenuKindLockAll},
        {LockSize, MenuKindLockSize}, {Layer, MenuKindLayer},             {Copy, MenuKindCopy},
        {Delete, MenuKindDelete},     {FontColor, MenuKindFontColor},     {FontSize, MenuKindFontSize},
    };
    std::vector<int> kinds;
    for (const auto &row : order) {
        if (isShown(row.first))
            kinds.push_back(row.second);
    }
    return kinds;
}

int ViewMenuParts::entryCount() const
{
    int count = 0;
    for (const QPointer<VyoMenuItem> &item : m_entries)
        count += item ? 1 : 0;
    return count;
}

} // namespace VyoPainterBase
