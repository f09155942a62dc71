#pragma once

#include "VyoPainterBase/interface/VyoMenuItem.h"
#include "VyoPainterBase/interface/VyoModifyLayerInterface.h"

#include "VyoBasicWidgets/VyoFontWidget.h"

#include <QPointer>

#include <array>
#include <vector>

class VyoFontSizeSelector;

namespace VyoPainterBase {

class VyoMenuMngr;

// The codes the floating item menu reports for its visible entries.
enum VyoMenuItemKind : int {
    MenuKindBorderColor = 0,
    MenuKindFillColor = 1,
    MenuKindLockAll = 3,
    MenuKindLockSize = 4,
    MenuKindLayer = 5,
    MenuKindCopy = 6,
    MenuKindDelete = 7,
    MenuKindMatting = 8,
    MenuKindClose = 9,
    MenuKindSpacer = 10,
    MenuKindFontColor = 11,
    MenuKindFontSize = 12,
};

// The entries and pop-ups of the floating item menu, every one guarded: a
// factory that gave none, or an entry deleted from outside, is skipped by
// every step. GUI thread.
class ViewMenuParts
{
public:
    // In layout order.
    enum Entry : int {
        Open,
        Close,
        ChangeDrawColor,
        ChangeMoreOnlyOneColor,
        FontSize,
        FontColor,
        BorderColor,
        FillColor,
        ChangeMoreFillColor,
        Matting,
        Spacer,
        LockAll,
        LockSize,
        Layer,
        Copy,
        Delete,
        EntryCount,
    };

    // The entry's factory on the manager.
    static QPointer<VyoMenuItem> make(VyoMenuMngr &manager, Entry entry);

    VyoMenuItem *entry(Entry which) const { return m_entries[which]; }
    QPointer<VyoMenuItem> &slot(Entry which) { return m_entries[which]; }
    void setShown(Entry which, bool shown);
    bool isShown(Entry which) const;
    void setChecked(Entry which, bool checked);
    void setEnabled(Entry which, bool enabled);
    void setColor(Entry which, const QColor &color);
    // The kinds of the visible entries, in the reporting order.
    std::vector<int> visibleKinds() const;
    // How many entries still exist.
    int entryCount() const;

    QPointer<VyoFontWidget> borderPicker;
    QPointer<VyoFontWidget> fillPicker;
    QPointer<VyoFontWidget> textPicker;
    QPointer<VyoModifyLayerInterface> layerWidget;
    QPointer<VyoFontSizeSelector> sizeSelector;

private:
    std::array<QPointer<VyoMenuItem>, EntryCount> m_entries;
};

} // namespace VyoPainterBase
