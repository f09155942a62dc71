#pragma once

#include "VyoPainterBase/interface/VyoXUuid.h"
#include "VyoPainterBase/model/operate/OperateParams.h"
#include "VyoPainterBase/view/GraphicsItemAlignMgr.h"
#include "VyoPainterBase/view/SelectionPinch.h"
#include "VyoPainterBase/view/VyoViewMenu.h"
#include "VyoPainterBase/view/viewcontrol/SelectionBands.h"
#include "VyoPainterBase/view/viewcontrol/SelectionKeyMove.h"
#include "VyoPainterBase/viewbase/BoardFaceLink.h"
#include "VyoPainterBase/viewbase/BoardSelectionFace.h"
#include "touch/VyoXGesturePoint.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QRectF>

#include <vector>

class QKeyEvent;

class VyoViewControlTestAccess;

namespace VyoPainterBase {

class BaseItemData;
class BoardPointerFace;
class VyoController;
class VyoGraphicsScene;
class VyoSelectedDataView;
class VyoViewAnchor;

// The selection of one board and the pointer gestures on it: a press on
// empty space drags a rectangle band or a lasso that selects what it
// covers, a press on an item selects it and a drag moves the selection, Ctrl
// toggles items against the selection, and a drag with Ctrl held moves a
// copy of the selection. The board view makes one and keeps
// it. The selection is framed, a single entry gets corner handles; there
// is no item menu or rotation yet, so those hit tests answer "not there".
// GUI thread only.
class VyoViewControl : public QObject, public BoardSelectionFace
{
    Q_OBJECT

public:
    // The gesture states; 11, 12, 15 and 16 belong to the handles.
    enum ViewControlState : int {
        StateIdle = 0,
        StateCtrlToggle = 3,
        StateBandPending = 9,
        StateBanding = 10,
        StateResizePending = 11,
        StateResizing = 12,
        StateMovePending = 13,
        StateMoving = 14,
        StateRotatePending = 15,
        StateRotating = 16,
        StateItemPending = 17,
        StateLassoPending = 18,
        StateLassoing = 19,
    };
    // Above the frame and the handles.
    static constexpr double kBandZValue = 999999999999999.0;
    // Moves closer than this to the last accepted point are dropped.
    static constexpr double kMinMove = 0.5;

    VyoViewControl(VyoGraphicsScene *scene, BoardPointerFace *view, VyoController *controller);
    ~VyoViewControl() override;
    VyoViewControl(const VyoViewControl &) = delete;
    VyoViewControl &operator=(const VyoViewControl &) = delete;

    // Items gone since they were selected are left out.
    QList<QPointer<BaseItemData>> getSelectedItems() const override;
    QList<QPointer<BaseItemData>> getSelectedItemsInOrder() const override { return getSelectedItems(); }
    // Null entries and repeats are dropped; the bool is for the frame. The
    // gesture state goes back to idle.
    void setSelectedItems(const QList<QPointer<BaseItemData>> &items, bool update) override;
    void clearSelection() override;
    void removeItemsFromSelection(const QList<VyoXUuid> &ids) override;
    // Gone items leave the selection; when a listed item is selected, its
    // area is collected for the next repaint.
    void refreshSelection(const QList<QPointer<BaseItemData>> &items) override;
    // After a change of the view: the selection's frame follows (refreshed,
    // or with reselect set anew) and its menus close.
    void followViewChange(bool reselect);
    bool isAnySelected(const QList<QPointer<BaseItemData>> &items) const;
    // The floating item menu's questions; the menu is inactive on this
    // board, so it stays hidden and the answers are empty.
    void closeMenuPopups() override;
    std::vector<int> getVisibleMenuItems() const override;
    bool isShowMenu() const override { return m_menu && m_menu->isVisible(); }
    // Global screen coordinates; empty while the menu is hidden.
    QRect menuItemsScreenRect() const override;
    QPointer<VyoViewMenu> menu() const { return m_menu; }
    void enableMattingPicture(bool enable) override;
    bool isMattingPictureEnabled() const { return m_mattingEnabled; }
    // The scene rectangle around the selected items.
    QRectF selectionRect() const override;

    // Hit tests at a scene point.
    bool isPointOnAnchor(const QPointF &point) const;
    bool hitTestAnchor(const QPointF &point) const;
    bool isPointOnMenu(const QPointF &point) const;
    // Inside the rectangle around the selection's unlocked items.
    bool isPointInSelection(const QPointF &point) const;
    // Whether a press there may start moving the selection (frame band
    // included, locked items excluded).
    bool hasOperate(const QPointF &point) const;
    // On any control of the selection: a handle, the selection, the menu, a
    // place that starts a move.
    bool isOnControls(const QPointF &point) const;
    bool isTwoFingerScaling() const { return m_pinch.isScaling(); }
    // The board view's two-finger pinch over the selection; the factor is
    // relative to the sizes at the start.
    void startTwoFingerScale();
    void updateTwoFingerScale(double factor);
    void endTwoFingerScale();

    // One gesture of the select tool (or of a hidden selection's controls).
    void onPress(const VyoXGesturePoint &point, bool lasso);
    void onMove(const VyoXGesturePoint &point, bool lasso);
    void onRelease(const VyoXGesturePoint &point, bool lasso);
    // The text tool pressed on one unlocked item: it alone is selected and
    // a drag moves it.
    void pressOnItem(const QPointer<BaseItemData> &item, const VyoXGesturePoint &point);
    int getState() const { return m_state; }

    // Bands in scene coordinates; the board view drives a rectangle band
    // from its two-finger box select and finishes (apply) or cancels it.
    void startBand(const QPointF &point, bool lasso);
    void moveBand(const QPointF &point, bool lasso);
    void endBand(const QPointF &point, bool lasso);
    void hideHandles(bool apply);

    // Escape drops the selection; arrows move it by one unit as one
    // keyboard move per press (a new one from the first auto-repeat), and
    // Up/Down without a selection turn the board a tenth of a page as a
    // recorded page turn. Nothing while text is edited. Always false, so
    // the view's own handling runs.
    bool keyPressEvent(QKeyEvent *event);
    // An arrow's release ends the keyboard move (true); else false.
    bool keyReleaseEvent(QKeyEvent *event);
    // Refused when the moved selection would leave the view's rectangle
    // shrunk by 10.
    void moveSelectionBy(double dx, double dy, bool autoRepeat);

    // A selection made outside the select tool keeps its handles hidden.
    bool isSelectionHidden() const { return m_selectionHidden; }
    void setSelectionHidden(bool hidden) override;
    void setIsLeader(bool leader) { m_leader = leader; }
    bool isLeader() const { return m_leader; }

    // Finishes a running gesture at its last point; the selection stays.
    void clearOperation() override;
    // Drops the selection, the gesture and the bands, as after a board is
    // cleared; a running move is ended at its last point first.
    void reset();
    // The frame, created and added to the scene on first use.
    QPointer<VyoSelectedDataView> ensureSelectionView();
    // The handles and the floating menu, created and added to the scene on
    // first use.
    QPointer<VyoViewAnchor> ensureMenuAndAnchors();
    QPointer<VyoViewAnchor> anchor() const { return m_anchor; }
    // Re-lays the handles for the selection; the area grows by their old
    // and new rectangles, and with repaint by the frame, and is repainted.
    void updateMenuAndHandles(QRectF &area, bool repaint);
    // Drag steps hide the handles, drag ends show them; only with a
    // selection.
    void setHandlesVisible(bool visible);

    // Selects every item of the board (groups for their members).
    void selectAll() override;
    // Deletes the unlocked selected items in one step; the selection empties.
    void deleteSelected() override;

    // Alignment guides of a move drag: the visible area and the moving
    // items are taken at its start, the guides follow every step and go at
    // the release.
    GraphicsItemAlignMgr &alignMgr() { return m_alignMgr; }
    QRectF moveStartRect() const { return m_moveStartRect; }

public slots:
    // Keeps the guides one device pixel thin at the view's zoom.
    void onViewMatrixChanged();

private:
    friend class ::VyoViewControlTestAccess;

    QPointF scenePoint(const VyoXGesturePoint &point) const;
    BaseItemData *itemUnder(const VyoXGesturePoint &point) const;
    Qt::KeyboardModifiers modifiers() const;
    QPointF dragOffset(const QPointF &point) const;
    void startMove(const QPointF &point);
    void moveSelection(const QPointF &point);
    void endMove(const QPointF &point);
    // With Ctrl held, once a gesture: ends what runs at the point, copies
    // the selection in place and starts moving the copies.
    bool tryCopySelection(const QPointF &point);
    void tapItem(const QPointF &point);
    void sendMove(int stage, const QPointF &offset);
    // Each drops the other band.
    void startRectBand(const QPointF &point);
    void startLassoBand(const QPointF &point);
    void moveRectBand(const QPointF &point);
    void endRectBand(const QPointF &point);
    QList<QPointer<BaseItemData>> bandCovered() const;
    void finishRectBand(bool apply);
    void endLassoBand(const QPointF &point, bool closePath);
    void finishLassoBand(bool apply);
    void repaint(const QRectF &area);
    void endRunningGesture();
    void updateSelectionView(bool keepLockedRects);
    void track(int kind);

    QPointer<VyoGraphicsScene> m_scene;
    BoardFaceLink<BoardPointerFace> m_view;
    QPointer<VyoController> m_controller;
    QList<QPointer<BaseItemData>> m_selected;
    QList<QPointer<BaseItemData>> m_ctrlItems;
    QPointer<BaseItemData> m_ctrlPressItem;
    QPointer<BaseItemData> m_pressItem;
    QPointer<VyoSelectedDataView> m_selectionView;
    QPointer<VyoViewAnchor> m_anchor;
    QPointer<VyoViewMenu> m_menu;
    GraphicsItemAlignMgr m_alignMgr;
    SelectionPinch m_pinch;
    QRectF m_moveStartRect;
    OperateParams m_operateId = OperateParams(false);
    int m_state = StateIdle;
    QPointF m_pressPoint;
    QPointF m_lastScenePoint;
    VyoXGesturePoint m_lastGesturePoint;
    bool m_pressed = false;
    bool m_copied = false;
    bool m_selectionHidden = false;
    bool m_leader = false;
    bool m_mattingEnabled = true;
    SelectionKeyMove m_keyMove;
    SelectionBands m_bands;
};

} // namespace VyoPainterBase
