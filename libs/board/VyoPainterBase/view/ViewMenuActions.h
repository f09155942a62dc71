#pragma once

#include "VyoPainterBase/view/ViewMenuParts.h"
#include "VyoPainterBase/viewbase/BoardFaceLink.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QVariant>

namespace VyoPainterBase {

class BaseItemData;
class BoardItemViewFace;
class BoardWidgetFace;
class ItemDataShapeGroup;
class VyoController;

// What the floating item menu's picks and entries do to the selection: each
// one runs one operation record through the board controller (so undo and
// peers follow) and reports its usage event, and the entries show the new
// value. Style changes unlock the locked items they touch first. GUI thread.
class ViewMenuActions
{
public:
    using Items = QList<QPointer<BaseItemData>>;

    // The usage events of the menu.
    enum MenuEvent : int {
        EventColor = 4,
        EventFillColor = 5,
        EventTextColor = 6,
        EventLockAll = 7,
        EventMatting = 8,
        EventLockSize = 9,
        EventCopy = 11,
        EventDelete = 12,
        EventLineStyle = 17,
        EventWidth = 18,
        EventTextSize = 19,
        EventLayerUp = 20,
        EventLayerDown = 21,
        EventLayerTop = 22,
        EventLayerBottom = 23,
        EventDeleteShownPicture = 35,
    };
    // The layer record's actions.
    enum LayerAction : int {
        LayerTop = 1,
        LayerBottom = 2,
        LayerUp = 3,
        LayerDown = 4,
    };

    ViewMenuActions(ViewMenuParts &parts, BoardWidgetFace *view, VyoController *controller);

    void onClickFontSizeValue(int size);
    void onClickBorderColor();
    void onClickBorderWidth();
    void onLineStyleChange();
    void onClickFontColor();
    void onClickFillColor();
    void onClickLayer(LayerAction action);
    // Action 1 toggles the full lock, 2 the size lock.
    void onClickLock(int action);
    // menuItems: the items the menu stands for.
    void onClickCopy();
    void onClickDelete(const Items &menuItems);
    void onClickMatting(const Items &menuItems);

    // The standard usage report: one item's type or shape code, else 255.
    void trackMenuEvent(int kind) const;
    // That report of these items, sent through the view's host hook.
    static void trackSelectionEvent(const BoardItemViewFace *view, int kind, const Items &selected);

private:
    Items selection() const;
    Items selectionInOrder() const;
    void unlockLockedSelection();
    void refreshLockState();
    bool isOneText() const;
    // The arrow the one selected item is, or belongs to; else null.
    ItemDataShapeGroup *oneArrow() const;
    bool isOneArrow() const { return oneArrow() != nullptr; }
    // An arrow's new width is drawn by the shape kit, never by a width
    // record; nothing when the controller is gone.
    void changeShapeLineWidth(const ItemDataShapeGroup &group, int width);
    static void track(const BoardItemViewFace *view, int kind, const QMap<QString, QVariant> &values);
    template <typename Record, typename Setter>
    void runRecord(const Items &items, Setter set);

    ViewMenuParts &m_parts;
    BoardFaceLink<BoardWidgetFace> m_view;
    QPointer<VyoController> m_controller;
};

} // namespace VyoPainterBase
