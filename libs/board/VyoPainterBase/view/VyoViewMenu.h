#pragma once

#include "VyoPainterBase/view/ViewMenuActions.h"
#include "VyoPainterBase/view/ViewMenuParts.h"
#include "VyoPainterBase/view/ViewMenuRules.h"
#include "VyoPainterBase/viewbase/BoardFaceLink.h"
#include "touch/VyoXGesturePoint.h"

#include <QGraphicsWidget>
#include <QHash>
#include <QPixmap>
#include <QPointer>

#include <vector>

class QGraphicsLinearLayout;
class QGraphicsScene;
class ViewMenuTestAccess;

namespace VyoPainterBase {

class BaseItemData;
class BoardPointerFace;
class VyoController;
class VyoPainter;

// The floating bar of entries beside the selection: colours, width, font
// size, lock, layer order, copy, delete and matting, with their pop-ups on
// the view. Its look and entries come from the board's menu manager. The
// menu is inactive from construction and nothing in the board sets it
// active, so a board shows no floating menu: while inactive every update,
// hit test and pointer step returns at once and nothing is built or
// painted. The selection control makes one and forwards to it. GUI thread.
class VyoViewMenu : public QGraphicsWidget
{
    Q_OBJECT

public:
    using Items = QList<QPointer<BaseItemData>>;
    static constexpr qreal kMenuZValue = 999999999999998.0;
    static constexpr qreal kMenuHeight = 40.0;
    // Releases this close to the last accepted one are a bounce.
    static constexpr quint32 kReleaseDebounceMs = 500;

    VyoViewMenu(QGraphicsScene *scene, BoardPointerFace *view, VyoController *controller);
    ~VyoViewMenu() override;

    bool isActive() const { return m_active; }
    // The entries a selection shows, and where they are.
    void updateMenuItems(const Items &selected);
    void updatePosition(const QPointF &anchor, const QRectF &visibleSceneRect);
    QRectF getMenuRect() const { return m_menuRect; }
    void resetMenuRect() { m_menuRect = QRectF(); }
    std::vector<int> getVisibleMenuItems() const { return m_parts.visibleKinds(); }
    void setIsLeader(bool leader) { m_leader = leader; }
    void enableMattingPicture(bool enable) { m_mattingAllowed = enable; }
    Items getItems() const { return m_items; }
    bool isExpanded() const { return m_expanded; }
    const ViewMenuParts &parts() const { return m_parts; }

    // Pointer input, forwarded by the selection control.
    void onPress(const VyoXGesturePoint &point);
    void onMove(const VyoXGesturePoint &point);
    void onRelease(const VyoXGesturePoint &point);
    bool isPointOnMenu(const QPointF &scenePoint);
    void closePopups();
    QPointer<VyoMenuItem> menuItemAt(const QPointF &scenePoint);
    // True for a non-empty list of live, locked items; then LockAll shakes.
    bool isAllLocked(const Items &items);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

public slots:
    void onBlackBoardChangePage(double page);

private:
    friend class ::ViewMenuTestAccess;

    void lazyInit();
    void createPopups(VyoMenuMngr &manager);
    void collectItems(const Items &selected);
    bool isHiddenForText() const;
    // Hides the menu and lays it out again.
    void hideMenu();
    void updateExpandedEntries(const Items &selected);
    VyoPainter *boardPainter() const;
    QPointF scenePointOf(const VyoXGesturePoint &point) const;
    void runEntry(VyoMenuItem *entry);
    void onClickOpen();
    void onClickClose();
    // Closes the listed pop-ups first when one is open, then opens or
    // closes its own at the entry.
    bool togglePopup(QWidget *popup, ViewMenuParts::Entry at, std::initializer_list<QWidget *> others);
    void toggleTextPicker();
    void toggleFontSizeSelector();
    void toggleBorderPicker();
    void toggleFillPicker();
    void toggleLayerWidget();
    void repositionPopups();
    QRect popupGeometry(ViewMenuParts::Entry at, const QWidget *popup) const;
    void shakeItem(VyoMenuItem *entry, int distance);

    bool m_built = false;
    // The entries the last build had: one fewer means one was deleted.
    int m_builtEntries = 0;
    bool m_active = false;
    Items m_items;
    QGraphicsLinearLayout *m_layout = nullptr;
    QPointer<QGraphicsScene> m_scene;
    BoardFaceLink<BoardPointerFace> m_view;
    QPointer<VyoController> m_controller;
    ViewMenuParts m_parts;
    ViewMenuActions m_actions;
    QPointer<VyoMenuItem> m_pointed;
    QPointer<VyoMenuItem> m_previousPointed;
    ViewMenuRules::ColorTable m_lineColors;
    ViewMenuRules::ColorTable m_fillColors;
    bool m_expanded = true;
    bool m_leader = true;
    QRectF m_menuRect;
    QPointF m_anchor;
    QRectF m_visibleRect;
    QPixmap m_background;
    QRectF m_lockAllGeometry;
    VyoXGesturePoint m_lastRelease;
    bool m_released = false;
    bool m_mattingAllowed = true;
    QRect m_fillPickerGeometry;
};

} // namespace VyoPainterBase
