/*
 * A paged whiteboard widget on top of QGraphicsView: it takes Qt's widget events and the host
 * program's calls and hands them to parts kept in the private object d, such as the pages, zoom,
 * selection, document, commands and export. Pointer samples enter through drawGeometry, received
 * data goes to the scene through the remote data part, and the board's own data leaves as the
 * sendData signal. Resize mode 1 works with a zoom ratio from setRatio, mode 0 with a stretch from
 * resetRatio. The paint mode, the authority to edit and whether text is being typed decide which
 * input takes effect. Scene, view control and input manager are held by guarded pointers and are
 * tested for null before many uses.
 */
#include "VyoGraphicsViewBase.h"

#include "VyoPainterBase/InputMngr.h"
#include "VyoPainterBase/VyoDrawingDefaults.h"
#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/interfacedefault/VyoInterfaceMngr.h"
#include "VyoPainterBase/interface/VyoMixFile.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/view/BoardContentStats.h"
#include "VyoPainterBase/view/BoardHostInserts.h"
#include "VyoPainterBase/view/BoardPointerRoute.h"
#include "VyoPainterBase/view/BoardTestCommand.h"
#include "VyoPainterBase/view/BoardToolRecord.h"
#include "VyoPainterBase/view/GesturePrepareAnswer.h"
#include "VyoPainterBase/view/TwoFingerBoxSelect.h"
#include "VyoPainterBase/view/VyoTextEdit.h"
#include "VyoPainterBase/view/VyoViewContourLineView.h"
#include "VyoPainterBase/view/VyoViewControl.h"
#include "VyoPainterBase/view/itemView/ItemViewBase.h"
#include "VyoPainterBase/viewbase/VyoGraphicsViewBasePrivate.h"
#include "touch/Gesture/VyoGesture.h"
#include "touch/Gesture/VyoGestureEvents.h"
#include "touch/Gesture/VyoMultiWrittingGesture.h"
#include "touch/Gesture/VyoPainterEraserGesture.h"
#include "touch/Gesture/VyoPainterMouseGesture.h"
#include "touch/Gesture/VyoTwoFingerBoxSelectGesture.h"
#include "touch/VyoTouch.h"
#include "touch/VyoXGesturePoint.h"

#include <QGestureEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QResizeEvent>
#include <QScrollBar>
#include <QScrollEvent>
#include <QScrollPrepareEvent>
#include <QThread>
#include <QWheelEvent>
#include <QWindow>
#include <QtDebug>

#include <cmath>

namespace VyoPainterBase {

// The private object is made with this view before the body runs, but its parts come later, in
// makeParts, once the scroll bars and the scene rectangle are set. Code that runs during
// construction must therefore expect parts that do not exist yet.
VyoGraphicsViewBase::VyoGraphicsViewBase(QWidget *parent, double width, double height, int pageCount,
                                         int resizeMode, bool pinScroll, unsigned char deviceCode)
    : VyoPainter(parent)
    , d(std::make_unique<VyoGraphicsViewBasePrivate>(this, width, height, pageCount, resizeMode, deviceCode))
{
    // Hidden bars still hold the scroll position and can be set from code, which is how setRatio
    // brings the view back to its top left corner.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The board fills its widget to the edge.
    setFrameShape(QFrame::NoFrame);
    if (resizeMode == 1 && pinScroll)
        d->pinScrollBars();
    // The view starts with the rectangle of one page, while the scene holds the whole strip of
    // pages. With pages of 1000 by 600 and a count of 5 the view begins at 1000 by 600, not 1000
    // by 3000.
    setSceneRect(0, 0, d->m_pages.width(), d->m_pages.height());
    pixmapCacheTimer();
    d->makeParts();
    setDragMode(QGraphicsView::NoDrag);
    d->connectGestures();
    // A press anywhere outside the board ends the text being typed.
    connect(VyoTouch::instance(), &VyoTouch::mousePressed, this, [this](QWindow *, const QPoint &globalPos, bool) {
        // The press arrives in global coordinates and rect() is in the widget's own, so the point
        // is mapped first. The input manager is tested because the touch object is shared and may
        // report a press while this board has no manager.
        if (!rect().contains(mapFromGlobal(globalPos)) && d->m_inputMngr)
            d->m_inputMngr->endTextEditing();
    });
    // Without tracking Qt sends move events only while a button is held, so a pointer that merely
    // hovers would go unnoticed.
    setMouseTracking(true);
    // Repaints just the areas that changed. setViewportUpdatesPaused returns to this same mode
    // after a pause, so the two places must be changed together.
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    setAttribute(Qt::WA_AcceptTouchEvents);
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // A default manager, so that the board has one from the start. The board owns it:
    // setInterfaceMngr deletes it when another takes its place, and the destructor deletes the one
    // held last.
    d->m_interfaceMngr = new VyoInterfaceMngr;
    // Qt needs the type registered under its full name before a queued signal or an invocation by
    // name can carry a paint mode.
    qRegisterMetaType<VyoPainterBase::PaintMode>("VyoPainterBase::PaintMode");
}

// Deletes the parts while d still exists. The scene has the view as its parent, so if it were left
// to QObject's own clean-up it would go only after this class's members are freed, and its
// destructor could no longer reach them through the view. A part that is already gone reads as
// null from its guarded pointer, and deleting null does nothing.
VyoGraphicsViewBase::~VyoGraphicsViewBase()
{
    qInfo() << "destroy view " << this;
    delete d->m_inputMngr.data();
    delete d->m_scene.data();
    delete d->m_interfaceMngr.data();
    delete d->m_viewControl.data();
    delete d->m_viewPages.handler();
}

// ---- paint modes and tools ----

void VyoGraphicsViewBase::setCurrentPaintMode(PaintMode mode)
{
    d->enterPaintMode(mode);
}

// Packs the paint mode with the line, text and eraser parameters into one block of bytes. A new
// tool parameter that should travel with the tool has to be added to the encoder as well as to the
// reading side behind setCurrentTool.
QByteArray VyoGraphicsViewBase::getCurrentToolData() const
{
    return BoardToolRecord::encode(d->m_paintMode, getLineParam(), getTextParam(), getEraserParam());
}

void VyoGraphicsViewBase::setCurrentTool(const QByteArray &ba)
{
    d->applyToolRecord(ba);
}

// An equal parameter returns at once, so setting the same line twice gives one report at most.
// With updateDrawCursor false the line changes but the draw cursor keeps its old width and colour.
void VyoGraphicsViewBase::setLineParam(const LineParam &param, bool updateDrawCursor)
{
    if (param == d->m_lineParam)
        return;
    if (updateDrawCursor) {
        d->m_cursors.setDraw(getChalkCursor(param.lineWidth(), param.lineColor()));
        // The new cursor is stored in any mode but shown at once only while drawing; in another
        // mode it must not replace the cursor of the tool in use.
        if (d->m_paintMode == PaintModeDraw)
            d->m_cursors.showForMode(viewport(), d->m_paintMode, getHasAuthority());
    }
    // Stored before the report, so that a listener who asks for the tool in answer, for instance
    // through getCurrentToolData, reads the new line and not the previous one.
    d->m_lineParam = param;
    d->reportToolChange();
}

void VyoGraphicsViewBase::setTextParam(const TextParam &param)
{
    if (param == d->m_textParam)
        return;
    d->m_textParam = param;
    d->reportToolChange();
}

// The eraser part compares and stores the size itself; its result tells whether a report is due,
// which matches the early return in setLineParam and setTextParam.
void VyoGraphicsViewBase::setEraserParam(const QSizeF &size)
{
    if (d->m_eraser.setSize(size))
        d->reportToolChange();
}

QSizeF VyoGraphicsViewBase::getEraserParam() const { return d->m_eraser.size(); }

void VyoGraphicsViewBase::clearOperation() { d->m_selection.clearOperation(); }

// ---- content commands ----

void VyoGraphicsViewBase::clearAll(bool isSendData)
{
    // The scene clears the content and, when asked, lets the host know. Its clear does not turn to
    // the first page, so the view does that itself below.
    if (d->m_scene)
        d->m_scene->clearAll(isSendData);
    d->m_realTimePicture.markStale();
    if (d->m_viewControl)
        d->m_viewControl->reset();
    // The index is a fraction while the board stands between pages, so 0.5 also counts as away
    // from the start and is brought back to 0. The turn is passed as no command, because the clear
    // has already been handled by the scene.
    if (getCurrentPageIndex() > 0)
        turnToPage(0, false, false);
    // Both the manager and the mix object it gives out can be null; the event is then left out and
    // the clear itself is unaffected.
    if (d->m_interfaceMngr)
        if (VyoMix *mix = d->m_interfaceMngr->getMixMngr())
            mix->trackEvent(VyoEventClearAll, {});
}

void VyoGraphicsViewBase::slotSelectAll() { d->m_selection.selectAll(d->m_paintMode, getHasAuthority()); }
void VyoGraphicsViewBase::setTextPromt(const QString &prompt) { d->m_selection.setTextPrompt(prompt); }
void VyoGraphicsViewBase::closeSelectionMenus() { d->m_selection.closeMenus(); }

BoardTextEditor *VyoGraphicsViewBase::textEditorOf(const VyoXUuid &itemId) const
{
    return d->m_selection.editorOf(itemId);
}

// The item gives out its view as a more general type, so the cast checks that it is one that can
// be tied to a graphics view. An item without a view, or with one of another kind, is left alone.
void VyoGraphicsViewBase::attachItemView(BaseItemData &item)
{
    if (auto *view = dynamic_cast<ItemViewBase *>(item.getItemView()))
        view->setGraphicsView(this);
}

// Returns null when the board has no scene. Otherwise addItem makes the scene the owner of the
// marker, so a caller who deletes it earlier must not use the pointer afterwards, and the marker
// does not outlive the scene.
QGraphicsObject *VyoGraphicsViewBase::createSquareMarker(BaseItemData *target)
{
    const QPointer<VyoGraphicsScene> scene = getBoardScene();
    if (!scene)
        return nullptr;
    auto *marker = new VyoViewContourLineView(target, this, scene);
    scene->addItem(marker);
    return marker;
}

void VyoGraphicsViewBase::updateSquareMarker(QGraphicsObject *marker)
{
    // Only markers of the kind made by createSquareMarker are updated; null or any other graphics
    // object passes without effect.
    if (auto *contour = qobject_cast<VyoViewContourLineView *>(marker))
        contour->updateContour();
}

void VyoGraphicsViewBase::warnLimit(LimitWarning limit)
{
    // By LimitWarning's order. Plain functions, not member pointers: gcc 12
    // with -fsanitize=undefined reads a table of virtual member pointers at
    // its first entry whatever the index.
    using Hook = void (*)(VyoPainter &);
    static constexpr Hook kHooks[] = {[](VyoPainter &view) { view.warningPixmapTask(); },
                                      [](VyoPainter &view) { view.warningTaskGrade(); },
                                      [](VyoPainter &view) { view.warningAudio(); },
                                      [](VyoPainter &view) { view.warningVedio(); }};
    // The enum's value is the index, so value 2 calls warningAudio. A new limit needs an entry at
    // the matching place in the table, and reordering the enum without the table would show the
    // wrong warning.
    kHooks[int(limit)](*this);
}

// ---- pages ----

void VyoGraphicsViewBase::turnToPage(double page, bool asCommand, bool force)
{
    d->turnToPage(page, asCommand, force);
}

// The turn is computed from the event, the right to turn pages and the page count; an empty result
// means no turn. The event is not passed to QGraphicsView, whose own wheel scrolling would
// otherwise move the view besides the page turn.
void VyoGraphicsViewBase::wheelEvent(QWheelEvent *event)
{
    if (const std::optional<double> pages = BoardViewPages::wheelTurn(*event, canTurnPage(), d->m_pages.count()))
        d->turnLiveBy(*pages);
}

// One knob step is a tenth of a page: left passes +0.1 and right -0.1, so ten steps to the left
// add up to one page. Both need the right to turn pages, as the wheel does.
void VyoGraphicsViewBase::slotKnobLeft()
{
    if (!canTurnPage()) {
        qInfo() << "limit student scroll Blackboard";
        return;
    }
    d->turnLiveBy(0.1);
}

void VyoGraphicsViewBase::slotKnobRight()
{
    if (canTurnPage())
        d->turnLiveBy(-0.1);
}

// The step given back by moveBehind is added to the target index, not to the current one, so a
// turn still under way counts as finished. With target 2 and a step of 0.5 the board turns to 2.5,
// neither as a command nor by force.
void VyoGraphicsViewBase::setBehindPage(double pages)
{
    turnToPage(getCurrentTargetPageIndex() + d->m_viewPages.moveBehind(pages), false, false);
}

void VyoGraphicsViewBase::changeTotalPageCount(int width, int height, int pageNum)
{
    d->m_viewPages.relayout(d->m_pages, width, height, pageNum, getName());
}

void VyoGraphicsViewBase::changePreviewTotalPageNum(int count) { d->m_viewPages.recount(d->m_pages, count); }

// ---- viewport and zoom ----

void VyoGraphicsViewBase::resizeEvent(QResizeEvent *event)
{
    // The kept picture was drawn for the old size, so it is dropped before the new size takes
    // effect.
    d->m_realTimePicture.markStale();
    // The pixmap cache is shared by the whole application, so this also empties what other widgets
    // have stored there; they have to draw their pixmaps again.
    QPixmapCache::clear();
    QGraphicsView::resizeEvent(event);
    // In mode 1 the zoom ratio stays as it is and only the view control follows the new size. In
    // the other modes the board is fitted to the widget, using the size from the event.
    if (d->m_resizeMode == 1) {
        if (d->m_viewControl)
            d->m_viewControl->followViewChange(true);
        return;
    }
    d->fitToWidget(event->size());
}

// Scrolling changes what the viewport shows without changing any item, so the real-time picture
// has to be marked stale here as well.
void VyoGraphicsViewBase::scrollContentsBy(int dx, int dy)
{
    d->m_realTimePicture.markStale();
    QGraphicsView::scrollContentsBy(dx, dy);
}

void VyoGraphicsViewBase::paintEvent(QPaintEvent *event)
{
    d->paint(event);
}

// The picture is marked stale only on a real change, so a host may repeat the same value without
// costing a new drawing.
void VyoGraphicsViewBase::setIsDisplay(bool display)
{
    if (d->m_display == display)
        return;
    d->m_display = display;
    d->m_realTimePicture.markStale();
}

// Works in resize mode 1 only, and stops when the zoom part does not take the ratio. In both cases
// the transform stays as it was and matrixChanged is not emitted.
void VyoGraphicsViewBase::setRatio(double ratio)
{
    if (d->m_resizeMode != 1 || !d->m_zoom.setRatio(ratio))
        return;
    // scale() multiplies the present matrix, so it must start from the identity: without the
    // reset, a ratio of 2 set after 1.5 would show the board at 3.
    resetTransform();
    scale(ratio, ratio);
    // After the scaling the bars have a new range; both go to their minimum, so the view starts at
    // its top left corner whatever was visible before.
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
    emit matrixChanged();
}

// The counterpart of setRatio for resize mode 0. Width and height have a scale each, so the page
// may be stretched more one way than the other. As in setRatio, the transform is reset first
// because scale() builds on the present one.
void VyoGraphicsViewBase::resetRatio()
{
    if (d->m_resizeMode != 0)
        return;
    d->m_zoom.stretch(sceneRect(), size());
    resetTransform();
    scale(d->m_zoom.xScale(), d->m_zoom.yScale());
    qInfo() << "resetRatio" << d->m_zoom.xScale() << d->m_zoom.yScale();
    emit matrixChanged();
}

// The rectangle comes in view pixels and is kept in scene units. The view control is told only
// after the area is stored, so that it finds the new area if it asks for it.
void VyoGraphicsViewBase::setVisibleSceneRect(const QRectF &rect, bool valid)
{
    const QPointF a = mapToScene(rect.topLeft().toPoint());
    const QPointF b = mapToScene(QPointF(rect.width(), rect.height()).toPoint());
    d->m_zoom.storeArea(QRectF(a.x(), a.y(), b.x(), b.y()), valid);
    if (d->m_viewControl)
        d->m_viewControl->followViewChange(false);
}

void VyoGraphicsViewBase::setAuthority(bool authority)
{
    d->changeAuthority(authority);
}

void VyoGraphicsViewBase::setIsLeader(bool leader)
{
    d->m_isLeader = leader;
    if (d->m_viewControl)
        d->m_viewControl->setIsLeader(leader);
}

// Sending is optional, storing is not: the information is kept for getFileInfo either way. When it
// is sent, it goes out under the board's name.
void VyoGraphicsViewBase::setFileInfo(const MoleFileInfo &info, bool send)
{
    if (send)
        d->m_document.sendFileInfo(info, getName());
    d->m_fileInfo = info;
}

void VyoGraphicsViewBase::setEraserIconSvg(const QString &idleFile, const QString &activeFile)
{
    d->m_eraser.setIcons(idleFile, activeFile);
}

// The board takes ownership: the caller must not delete the manager afterwards, nor keep using the
// previous one, which is deleted here. Null is ignored, so the board keeps the manager it has.
void VyoGraphicsViewBase::setInterfaceMngr(VyoInterfaceMngr *manager)
{
    // The manager held already stays: deleting it first would leave the
    // board holding a freed one.
    if (!manager || manager == d->m_interfaceMngr)
        return;
    delete d->m_interfaceMngr.data();
    d->m_interfaceMngr = manager;
}

// Outside mode 1 the answer is the area stored by setVisibleSceneRect, with the whole scene
// rectangle handed over beside it. In mode 1 it follows from the zoom, the widget's size and the
// page position.
QRectF VyoGraphicsViewBase::getVisibleSceneRect() const
{
    if (d->m_resizeMode != 1)
        return d->m_zoom.storedArea(sceneRect());
    const double stripTop = d->m_scene ? d->m_scene->sceneRect().top() : 0.0;
    // The page index may be a fraction, which gives a place within a page: with a strip top of 0,
    // pages 1000 high and index 1.5, the area starts at 1500.
    return d->m_zoom.zoomedArea(size(), stripTop + getCurrentPageIndex() * d->m_pages.height());
}

// ---- export, skins ----

bool VyoGraphicsViewBase::savePngFileAndSkin(const QString &path)
{
    // Without a skin picture there is nothing to export, so the method returns false before any
    // file is written.
    const QPixmap skinPixmap = d->m_skin.picture();
    if (skinPixmap.isNull())
        return false;
    QTransform turn;
    turn.rotate(getSkinImageAngle(), Qt::ZAxis);
    // The turned pixmap has the size of the turned outline: at 90 degrees a picture of 800 by 600
    // becomes 600 by 800. The fast transformation does no smoothing, which loses nothing at right
    // angles.
    return savePngFile(path, skinPixmap.transformed(turn, Qt::FastTransformation));
}

// ---- pointer input ----

QPointF VyoGraphicsViewBase::transPtFromGesture2Scene(const VyoXGesturePoint &point) const
{
    return d->gestureToScene(point);
}

// A source set by the host comes first. Otherwise the keyboard is asked for its state at this
// moment, rather than for the state at the last event Qt handled, which can be out of date when
// the keys were pressed while another window had the focus.
Qt::KeyboardModifiers VyoGraphicsViewBase::queryModifiers() const
{
    return d->m_modifierSource ? d->m_modifierSource() : QGuiApplication::queryKeyboardModifiers();
}

// With no scene every point counts as outside, so callers need no null test of their own.
bool VyoGraphicsViewBase::isOutDrawingArea(const QPointF &scenePoint) const
{
    return !d->m_scene || !d->m_scene->sceneRect().contains(scenePoint);
}

bool VyoGraphicsViewBase::isEditingText() const { return d->m_selection.isEditingText(); }

// The point goes from global to viewport and then to scene coordinates. mapToScene expects
// viewport positions, so skipping the middle step would be off by the window's place on the
// screen.
bool VyoGraphicsViewBase::hasOperate(const QPoint &globalPoint)
{
    if (!d->m_viewControl)
        return false;
    return d->m_viewControl->isOnControls(mapToScene(viewport()->mapFromGlobal(globalPoint)));
}

// ---- widget events ----

void VyoGraphicsViewBase::mousePressEvent(QMouseEvent *event)
{
    d->pressMouse(event);
}

// QGraphicsView handles the move first, since passing it to the items sets the event's accepted
// flag. settleMouseEvent must come last to have the final word on it.
void VyoGraphicsViewBase::mouseMoveEvent(QMouseEvent *event)
{
    QGraphicsView::mouseMoveEvent(event);
    settleMouseEvent(event, d->m_paintMode != PaintModeView);
}

void VyoGraphicsViewBase::mouseReleaseEvent(QMouseEvent *event)
{
    const bool viewMode = d->m_paintMode == PaintModeView;
    // The release of a multi-finger touch does not reach the items.
    const bool multiTouch = !viewMode && VyoTouch::instance()->deviceType() == VyoTouch::TouchScreen
                            && VyoTouch::instance()->getLastMaxTouchCount() >= 2;
    if (!multiTouch)
        QGraphicsView::mouseReleaseEvent(event);
    settleMouseEvent(event, !viewMode);
}

// With keep the event ends here. Without it, a view that is transparent for the mouse ignores the
// event so that Qt offers it to the parent widget; a view that is not transparent leaves the flag
// as the base class set it.
void VyoGraphicsViewBase::settleMouseEvent(QMouseEvent *event, bool keep) const
{
    if (keep)
        event->accept();
    else if (testAttribute(Qt::WA_TransparentForMouseEvents))
        event->ignore();
}

// In view mode the double click is taken and dropped. Otherwise the input manager has first call,
// and QGraphicsView gets the event only when there is no manager or it returns false.
void VyoGraphicsViewBase::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (d->m_paintMode == PaintModeView) {
        event->accept();
        return;
    }
    if (!d->m_inputMngr || !d->m_inputMngr->mouseDoubleClick(event))
        QGraphicsView::mouseDoubleClickEvent(event);
}

// Copy and paste are tested for text editing here because their slots check the authority alone;
// slotDeleteSelected makes that test itself. Whichever branch ran, the key still goes to the view
// control and to QGraphicsView, which passes it to the scene, so a text box being edited receives
// its Backspace.
void VyoGraphicsViewBase::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)
        slotDeleteSelected();
    else if (!isEditingText() && event->matches(QKeySequence::Copy))
        slotCopy();
    else if (!isEditingText() && event->matches(QKeySequence::Paste))
        slotPaste();
    if (d->m_viewControl)
        d->m_viewControl->keyPressEvent(event);
    QGraphicsView::keyPressEvent(event);
}

void VyoGraphicsViewBase::keyReleaseEvent(QKeyEvent *event)
{
    if (d->m_viewControl)
        d->m_viewControl->keyReleaseEvent(event);
    QGraphicsView::keyReleaseEvent(event);
}

void VyoGraphicsViewBase::focusInEvent(QFocusEvent *event)
{
    QGraphicsView::focusInEvent(event);
    d->m_cursors.showForMode(viewport(), d->m_paintMode, getHasAuthority());
}

// A board that loses the focus drops the operation in hand, so it does not wait for input that now
// goes elsewhere. The cursor is set after the base class has handled the event.
void VyoGraphicsViewBase::focusOutEvent(QFocusEvent *event)
{
    clearOperation();
    update();
    QGraphicsView::focusOutEvent(event);
    d->m_cursors.showForMode(viewport(), d->m_paintMode, getHasAuthority());
}

bool VyoGraphicsViewBase::viewportEvent(QEvent *event)
{
    return d->routeViewportEvent(event);
}

// An event that does not come from the eraser proxy gives no gesture and takes the normal way.
// Without authority the gesture is not used either and the base class decides. Returning true
// stops the event, so the watched widget does not handle it a second time.
bool VyoGraphicsViewBase::eventFilter(QObject *watched, QEvent *event)
{
    VyoPainterEraserGesture *erase = d->m_eraserProxy.gestureOf(watched, event);
    if (erase && getHasAuthority()) {
        d->startEraseByGesture(erase);
        return true;
    }
    return QGraphicsView::eventFilter(watched, event);
}

// ---- the host's calls ----

int VyoGraphicsViewBase::getPageNum() const { return d->m_pages.count(); }
int VyoGraphicsViewBase::getPageWidth() const { return int(d->m_pages.width()); }
int VyoGraphicsViewBase::getPageHeight() const { return int(d->m_pages.height()); }
QString VyoGraphicsViewBase::getName() const { return d->m_document.name(); }

void VyoGraphicsViewBase::initName(const QString &name, BoardType boardType, bool)
{
    d->m_document.setName(name, boardType);
}

bool VyoGraphicsViewBase::isDataModifiedNotice() const { return d->m_dataModifiedNotice; }
int VyoGraphicsViewBase::getModifiedCount() const { return d->m_document.modifiedCount(); }
void VyoGraphicsViewBase::setDataModifiedNotice(bool notice) { d->m_dataModifiedNotice = notice; }

// Needs the page height and count besides the scene rectangle, since the scene is one continuous
// strip and pages exist only as slices of it. savePdfFile uses this number as its page count.
int VyoGraphicsViewBase::getValidScenePageNumber() const
{
    return d->m_document.validPageCount(sceneRect(), getPageHeight(), getPageNum());
}

void VyoGraphicsViewBase::setUid(quint64 uid) { d->m_uid = uid; }
quint64 VyoGraphicsViewBase::getUid() const { return d->m_uid; }
void VyoGraphicsViewBase::setGroupId(uchar groupId) { d->m_groupId = groupId; }
uchar VyoGraphicsViewBase::getGroupId() const { return d->m_groupId; }
uchar VyoGraphicsViewBase::getDeviceCode() const { return d->m_deviceCode; }
BoardResizeMode VyoGraphicsViewBase::getResizeMode() const { return d->m_resizeMode; }
// Stores the mode and nothing else: the transform on screen stays as it is until a later resize,
// setRatio or resetRatio acts under the new mode.
void VyoGraphicsViewBase::setResizeMode(BoardResizeMode mode) { d->m_resizeMode = mode; }
bool VyoGraphicsViewBase::isSupportDistancePressLine() const { return false; }
bool VyoGraphicsViewBase::getIsPressureLine() const { return true; }
bool VyoGraphicsViewBase::isHomeWork() const { return false; }
bool VyoGraphicsViewBase::isHighDpiAdaptive() const { return true; }
void VyoGraphicsViewBase::showNickName(const VyoXUuid &, const QPoint &) {}
void VyoGraphicsViewBase::hideNickName(const VyoXUuid &) {}
QPoint VyoGraphicsViewBase::viewPointOf(const QPointF &scenePoint) const { return mapFromScene(scenePoint); }
PaintMode VyoGraphicsViewBase::getCurrentPaintMode() const { return d->m_paintMode; }
PaintMode VyoGraphicsViewBase::getCurrentSeleMode() const { return d->m_selectionMode; }
LineParam VyoGraphicsViewBase::getLineParam() const { return d->m_lineParam; }
TextParam VyoGraphicsViewBase::getTextParam() const { return d->m_textParam; }

QVector<qreal> VyoGraphicsViewBase::getLineStyleData(int lineStyle, int width)
{
    return VyoDrawingDefaults::lineStyleDash(lineStyle, width);
}

void VyoGraphicsViewBase::setCursorDraw(const QCursor &cursor) { d->m_cursors.setDraw(cursor); }
void VyoGraphicsViewBase::setCursorMove(const QCursor &cursor) { d->m_cursors.setMove(cursor); }
void VyoGraphicsViewBase::setCursorText(const QCursor &cursor) { d->m_cursors.setText(cursor); }
void VyoGraphicsViewBase::setCursorSelect(const QCursor &cursor) { d->m_cursors.setSelect(cursor); }
void VyoGraphicsViewBase::setCursorView(const QCursor &cursor) { d->m_cursors.setView(cursor); }
void VyoGraphicsViewBase::setCursorDefault(const QCursor &cursor) { d->m_cursors.setFallback(cursor); }
void VyoGraphicsViewBase::setCursorRotate(const QCursor &cursor) { d->m_cursors.setRotate(cursor); }
void VyoGraphicsViewBase::setCursorMenu(const QCursor &cursor) { d->m_cursors.setMenu(cursor); }
QCursor VyoGraphicsViewBase::getDrawCursor() const { return d->m_cursors.draw(); }

QCursor VyoGraphicsViewBase::getChalkCursor(int width, const QColor &color)
{
    return BoardCursors::chalk(width, color);
}

void VyoGraphicsViewBase::setAddFontSize(bool add) { d->m_addFontSize = add; }
bool VyoGraphicsViewBase::isAddFontSize() const { return d->m_addFontSize; }
QString VyoGraphicsViewBase::getFontFilePath() const { return d->m_fontFilePath; }
QString VyoGraphicsViewBase::getFontType() const { return d->m_fontType; }
void VyoGraphicsViewBase::setFontFilePath(const QString &path) { d->m_fontFilePath = path; }
void VyoGraphicsViewBase::setFontType(const QString &type) { d->m_fontType = type; }
double VyoGraphicsViewBase::getDpi() { return VyoDrawingDefaults::instance().screenDpiFactor(window()); }

QMap<QString, QVariant> VyoGraphicsViewBase::getBezierConfig(bool pressure) const
{
    return bezierConfigKeys(createBezierConfig(1, pressure, 0));
}

// Reads back the key map made by getBezierConfig, so both forms come from the same values. A key
// that is added or renamed must be changed in bezierConfigKeys and bezierConfigFromKeys together.
VYOBezierConfig VyoGraphicsViewBase::localConfigToconfig(bool pressure) const
{
    return bezierConfigFromKeys(getBezierConfig(pressure));
}

// The class name in the call is needed: without it the method would call itself without end. The
// same holds for the three forwarding methods on image and copy limits further down.
QVariant VyoGraphicsViewBase::getSetting(const QString &key, const QVariant &fallback) const
{
    return VyoPainter::getSetting(key, fallback);
}

void VyoGraphicsViewBase::setScreenIndex(uchar index) { d->m_screenIndex = index; }
uchar VyoGraphicsViewBase::getScreenIndex() const { return d->m_screenIndex; }
void VyoGraphicsViewBase::setSyncTurnPage(bool sync) { d->m_viewPages.setSync(sync); }
bool VyoGraphicsViewBase::isSyncTurnPage() const { return d->m_viewPages.isSync(); }
double VyoGraphicsViewBase::getBehindPage() const { return d->m_viewPages.behind(); }
double VyoGraphicsViewBase::getCurrentTargetPageIndex() const { return d->m_viewPages.targetIndex(); }
double VyoGraphicsViewBase::getCurrentPageIndex() const { return d->m_viewPages.currentIndex(); }
QRectF VyoGraphicsViewBase::getCurrentPageRect() const { return d->m_viewPages.currentRect(); }
QPointer<TurnPageHandler> VyoGraphicsViewBase::getTurnPageHandler() const { return d->m_viewPages.handler(); }
QPointF VyoGraphicsViewBase::getShowTipMaxPoint() const { return QPointF(); }
double VyoGraphicsViewBase::getXScale() const { return d->m_zoom.xScale(); }
double VyoGraphicsViewBase::getYScale() const { return d->m_zoom.yScale(); }
void VyoGraphicsViewBase::getFileInfo(MoleFileInfo &info) const { info = d->m_fileInfo; }
void VyoGraphicsViewBase::setIsOnline(bool online) { d->m_document.setOnline(online); }
bool VyoGraphicsViewBase::isOnline() const { return d->m_document.isOnline(); }
bool VyoGraphicsViewBase::isEmptyData() const { return d->m_document.isEmpty(); }

bool VyoGraphicsViewBase::saveFile(const QString &path, ShapeSaveFlag what, bool encrypted)
{
    return d->m_document.save(path, what, encrypted);
}

bool VyoGraphicsViewBase::write(QByteArray &bytes, ShapeSaveFlag what, bool encrypted)
{
    return d->m_document.write(bytes, what, encrypted);
}

quint16 VyoGraphicsViewBase::getSkinImageAngle(QByteArray &bytes) const { return d->m_document.skinImageAngle(bytes); }

void VyoGraphicsViewBase::setAutoSavePath(const QString &folder, const QString &name, bool encrypted)
{
    d->m_document.setAutoSavePath(folder, name, encrypted);
}

void VyoGraphicsViewBase::autosaveEdb(bool background) { d->m_document.autosave(background); }
bool VyoGraphicsViewBase::isContentChanged() const { return d->m_document.isChanged(); }
void VyoGraphicsViewBase::setContextChanged(bool changed) { d->m_document.setChanged(changed); }

bool VyoGraphicsViewBase::load(const QString &path, bool encrypted, bool hasProgressBar)
{
    return d->m_document.load(path, encrypted, hasProgressBar);
}

void VyoGraphicsViewBase::loadInBackground(const QString &path, bool encrypted, bool hasProgressBar)
{
    d->m_document.loadInBackground(path, encrypted, hasProgressBar);
}

bool VyoGraphicsViewBase::read(QByteArray &bytes, bool hasProgressBar, bool skipLimit, bool async)
{
    return d->m_document.read(bytes, hasProgressBar, skipLimit, async);
}

void VyoGraphicsViewBase::loadAutosavedEdb() { d->m_document.loadAutosaved(); }
void VyoGraphicsViewBase::loadAutoSavedEdb() {}
void VyoGraphicsViewBase::readEdsFileData(QByteArray bytes) { d->m_document.readEds(bytes); }
bool VyoGraphicsViewBase::isDownloadingPixmap() const { return d->m_document.isDownloadingPixmap(); }

void VyoGraphicsViewBase::setCosDownloadDomain(const QMap<QString, QString> &domains)
{
    d->m_document.setCosDownloadDomain(domains);
}

bool VyoGraphicsViewBase::getIsLeader() const { return d->m_isLeader; }
// Both flags must be set: a user with authority still cannot edit while the entry is marked as
// incomplete. The edit slots, the eraser gesture and the cursors ask this method and not the bare
// flag.
bool VyoGraphicsViewBase::getHasAuthority() const { return d->m_hasAuthority && d->m_entryComplete; }
void VyoGraphicsViewBase::setEntryComplete(bool complete) { d->m_entryComplete = complete; }
void VyoGraphicsViewBase::createProgressBar() { d->m_progressBar.create(this, rect()); }
QProgressBar *VyoGraphicsViewBase::getProgressBar() const { return d->m_progressBar.bar(); }
void VyoGraphicsViewBase::setProgressBarGeometry() { d->m_progressBar.place(rect()); }

// While paused, Qt schedules no repaint when items change, which saves work during large changes.
// Going back to normal does not make up for what was missed, so repaintViewport has to follow.
void VyoGraphicsViewBase::setViewportUpdatesPaused(bool paused)
{
    setViewportUpdateMode(paused ? QGraphicsView::NoViewportUpdate : QGraphicsView::MinimalViewportUpdate);
}

void VyoGraphicsViewBase::repaintViewport()
{
    // Only schedules a paint, so several calls before control returns to the event loop end in one
    // repaint. It goes to the viewport because that is the widget on which the scene is drawn.
    viewport()->update();
}

void VyoGraphicsViewBase::notifyBoardFileLoaded()
{
    emit loadEdbFinished();
}

QPointer<VyoGraphicsScene> VyoGraphicsViewBase::getBoardScene() const { return d->m_scene; }
QPointer<VyoInterfaceMngr> VyoGraphicsViewBase::getInterfaceMngr() const { return d->m_interfaceMngr; }
QPointer<VyoViewControl> VyoGraphicsViewBase::getViewControl() const { return d->m_viewControl; }
// Without a view control this is null, so callers have to test it.
BoardSelectionFace *VyoGraphicsViewBase::selectionFace() const { return d->m_viewControl.data(); }
// The way out for the board's own data: the host receives it by connecting to the signal, together
// with the name of the board it belongs to.
void VyoGraphicsViewBase::sendOwnData(const QString &name, const QByteArray &data) { emit sendData(name, data); }

void VyoGraphicsViewBase::showImageAboveMaxImagePixelLimitDialog()
{
    VyoPainter::showImageAboveMaxImagePixelLimitDialog();
}

void VyoGraphicsViewBase::showCopyItemMaxCountLimitDiaLog()
{
    VyoPainter::showCopyItemMaxCountLimitDiaLog();
}

bool VyoGraphicsViewBase::isImageOverSize(double scale, unsigned int pixels)
{
    return VyoPainter::isImageOverSize(scale, pixels);
}

void VyoGraphicsViewBase::setHomeSoundRecodPlay(bool play) { d->m_homeSoundRecordPlay = play; }
bool VyoGraphicsViewBase::getSoundRecordPlayStatus() const { return d->m_homeSoundRecordPlay; }
// Not the flag of setInClassroom below. The names differ in one capital letter and the methods
// write separate fields, so setting one leaves the other unchanged.
void VyoGraphicsViewBase::setInClassRoom(bool inClassRoom) { d->m_inClassRoom = inClassRoom; }
bool VyoGraphicsViewBase::getInClassRoom() const { return d->m_inClassRoom; }
// A new object over the document's store for each question, so the figures are not kept between
// calls and match the content at that moment. A caller that needs one figure several times should
// hold on to it.
BoardContentStats VyoGraphicsViewBase::contentStats() const { return BoardContentStats(d->m_document.store()); }
quint64 VyoGraphicsViewBase::getBlackBoardItemCount() const { return contentStats().itemCount(); }
quint64 VyoGraphicsViewBase::getBlackBoardPictureNum() const { return contentStats().pictureCount(); }
double VyoGraphicsViewBase::getBlackBoardPixMapAllSize() const { return contentStats().pictureArea(); }
quint64 VyoGraphicsViewBase::getHomeWorkRightImageNum() const { return contentStats().markCount(200); }
quint64 VyoGraphicsViewBase::getHomeWorkErrorImageNum() const { return contentStats().markCount(201); }
quint64 VyoGraphicsViewBase::getHomeWorkHarfRightImageNum() const { return contentStats().markCount(202); }
quint64 VyoGraphicsViewBase::getHomeWorkGoogImageNum() const { return contentStats().goodMarkCount(); }
quint64 VyoGraphicsViewBase::getHomeWorkVideoNum() const { return contentStats().videoCount(); }
quint64 VyoGraphicsViewBase::getHomeWorkAudioNum() const { return contentStats().audioCount(); }
QJsonArray VyoGraphicsViewBase::getHomeWorkAudioData() const { return contentStats().audioData(); }
QJsonArray VyoGraphicsViewBase::getHomeWorkVideoData() const { return contentStats().videoData(); }
bool VyoGraphicsViewBase::getHomeworkAudioPlayStatus() const { return contentStats().audioPlaying(); }
void VyoGraphicsViewBase::pauseHomeWorkPlayAudio() { contentStats().pauseAudio(); }

void VyoGraphicsViewBase::setAnswerHomeworkFileInfo(const QJsonObject &info, bool restart)
{
    contentStats().answerFileInfo(info, restart);
}

void VyoGraphicsViewBase::getHomeworkGrade(int &good, int &second, int &right, int &wrong)
{
    contentStats().grade(good, second, right, wrong);
}

void VyoGraphicsViewBase::setCpuCore(quint64 figure) { d->m_cpuCore = figure; }
quint64 VyoGraphicsViewBase::getCpuCore() const { return d->m_cpuCore; }
QTimer *VyoGraphicsViewBase::pixmapCacheTimer() { return VyoDrawingDefaults::pixmapCacheTimer(); }
void VyoGraphicsViewBase::setElectronicMode(bool on) { VyoDrawingDefaults::instance().setElectronicMode(on); }
bool VyoGraphicsViewBase::isElectronicMode() { return VyoDrawingDefaults::instance().isElectronicMode(); }
void VyoGraphicsViewBase::noteContentRepaint(const QRectF &sceneArea) { d->m_liveLayer.noteRepaint(sceneArea); }
bool VyoGraphicsViewBase::isDisplay() const { return d->m_display; }
bool VyoGraphicsViewBase::canRedoOrUndo() const { return true; }
int VyoGraphicsViewBase::getSelectedItemCount() const { return d->m_commands.selectedCount(); }
QPointer<InputMngr> VyoGraphicsViewBase::getInputMngr() const { return d->m_inputMngr; }

// An empty function is allowed and brings queryModifiers back to the real keyboard.
void VyoGraphicsViewBase::setModifierSource(std::function<Qt::KeyboardModifiers()> source)
{
    d->m_modifierSource = std::move(source);
}

// Turns a named test command into a pointer sample and sends it through drawGeometry, the same
// entry as other points, so a test exercises the real routing. Without an input manager, or when
// the command gives no sample, nothing is drawn. The returned text is empty in every case.
QString VyoGraphicsViewBase::functionTest(const QString &name, const QJsonObject &args)
{
    if (!d->m_inputMngr.isNull()) {
        if (const std::optional<VyoXGesturePoint> point = BoardTestCommand::sample(name, args, *this))
            drawGeometry(*point);
    }
    return QString();
}

std::vector<int> VyoGraphicsViewBase::getVisibleMenuItems() const { return d->m_commands.visibleMenuItems(); }
bool VyoGraphicsViewBase::isShowMenu() const { return d->m_commands.isShowMenu(); }
QRect VyoGraphicsViewBase::getMenuItemsScreenRect() const { return d->m_commands.menuItemsScreenRect(); }
void VyoGraphicsViewBase::enableMattingPicture(bool enable) { d->m_commands.enableMattingPicture(enable); }
void VyoGraphicsViewBase::setEraserGestureProxy(QWidget *proxy) { d->m_eraserProxy.attach(proxy, viewport(), this); }
void VyoGraphicsViewBase::removeEraserGestureProxy() { d->m_eraserProxy.detach(viewport(), this); }
void VyoGraphicsViewBase::setInClassroom(bool inClassroom) { d->m_inClassroom = inClassroom; }
bool VyoGraphicsViewBase::isInClassroom() const { return d->m_inClassroom; }
void VyoGraphicsViewBase::resetRotateAngle(double angle) { d->m_rotateAngle = angle; }
// Changes the view's scene rectangle only, starting at 0,0. The page layout keeps its width,
// height and count, so getPageWidth and getPageHeight answer as before.
void VyoGraphicsViewBase::setWatchSize(QSizeF size) { setSceneRect(0, 0, size.width(), size.height()); }
void VyoGraphicsViewBase::setExtremePage(double height) { d->m_document.setExtremePage(height); }
bool VyoGraphicsViewBase::isFixedSize() const { return false; }
bool VyoGraphicsViewBase::isShowDrawingCursor() const { return false; }
void VyoGraphicsViewBase::resetShowDilogGlag() {}
void VyoGraphicsViewBase::setShowMenuWhenInsertText(bool show) { d->m_document.setShowMenuWhenInsertText(show); }
bool VyoGraphicsViewBase::isShowMenuWhenInsertText() const { return d->m_document.isShowMenuWhenInsertText(); }
int VyoGraphicsViewBase::getBoardType() const { return d->m_document.boardType(); }

void VyoGraphicsViewBase::setLocalClearIsRealTimeData(bool realTime) { d->m_viewPages.setRealTime(realTime); }

void VyoGraphicsViewBase::startProcessEntryClassroom() { d->m_document.startEntryReplay(); }

QImage VyoGraphicsViewBase::getImageFromView(QColor background, QString caption, int minHeight)
{
    return d->m_export->imageFromView(background, caption, minHeight, font());
}

// Takes no path because it writes no file: the scene is drawn into the caller's pixmap. The
// overloads with a path do the saving.
void VyoGraphicsViewBase::savePngFile(QPixmap &pixmap) { d->m_export->renderScene(pixmap); }

bool VyoGraphicsViewBase::savePngFile(const QString &path, QPixmap pixmap)
{
    return d->m_export->renderSceneToFile(path, pixmap);
}

bool VyoGraphicsViewBase::savePngFile(const QString &path, QColor background, QStringList captions)
{
    return d->m_export->saveCroppedPng(path, background, captions);
}

// Only the number of pages found by getValidScenePageNumber is passed on, not the full page count.
// The colour is accepted but has no effect.
bool VyoGraphicsViewBase::savePdfFile(const QString &path, QColor)
{
    return d->m_export->savePdf(path, getValidScenePageNumber());
}

void VyoGraphicsViewBase::setPdfFileNameAndTime(const QString &name, double startSeconds, double endSeconds)
{
    d->m_export->setPdfFileNameAndTime(name, startSeconds, endSeconds);
}

bool VyoGraphicsViewBase::saveTeachingReportFile(const QString &path, QColor background, bool alsoPng)
{
    return d->m_export->saveTeachingReport(path, background, alsoPng, sceneRect());
}

void VyoGraphicsViewBase::skinInfoRequested(QJsonObject skinInfo, bool modifyEdb, bool sendData)
{
    settingSkinInfo(skinInfo, QPixmap(), modifyEdb, sendData);
}

void VyoGraphicsViewBase::skinInfoRequested(QJsonObject skinInfo, QPixmap pix, bool modifyEdb, bool sendData)
{
    settingSkinInfo(skinInfo, pix, modifyEdb, sendData);
}

// Both public forms meet here. A null pixmap means that the caller brought no picture, only the
// description. The two flags have no effect on the request.
void VyoGraphicsViewBase::settingSkinInfo(const QJsonObject &skinInfo, const QPixmap &pix, bool /*modifyEdb*/,
                                          bool /*sendData*/)
{
    d->m_skin.request(skinInfo, pix, getName());
}

QJsonObject VyoGraphicsViewBase::getSkinInfo() const { return d->m_skin.info(); }
quint16 VyoGraphicsViewBase::getSkinImageAngle() const { return d->m_skin.angle(); }

// The signal follows only when the replay returns true, so a host must not count on
// finishLoadRemoteData after each call.
void VyoGraphicsViewBase::setRemoteData(const QList<QByteArray> &data, bool reportLoaded, bool replayFlag)
{
    if (BoardRemoteData::replay(d->m_scene, data, reportLoaded, replayFlag))
        emit finishLoadRemoteData(getName());
}

bool VyoGraphicsViewBase::getOnReceiveDataStatus() const { return d->m_remoteData.hasExchanged(d->m_scene); }

// A line drawn by the host takes start, any number of process calls, then finish. The line's
// colour and width are read here once, so a later setLineParam does not reach the steps that
// follow. Points are global and are mapped at each call, which keeps them right if the view moves
// in between.
void VyoGraphicsViewBase::startDrawLine(QPoint point)
{
    d->m_hostLine.start(this, d->m_scene, globalToScene(point), getLineParam(), int(queryModifiers()));
}

void VyoGraphicsViewBase::processDrawLine(QPoint point)
{
    d->m_hostLine.process(this, d->m_scene, globalToScene(point), int(queryModifiers()));
}

void VyoGraphicsViewBase::finishDrawLine(QPoint point)
{
    const QPointF last = globalToScene(point);
    // A null point means that the host has no last position, and the line ends where it was.
    // QPoint counts 0,0 as null, so the very corner of the screen is also taken as no position.
    d->m_hostLine.finish(this, d->m_scene, point.isNull() ? nullptr : &last, int(queryModifiers()));
}

QPointF VyoGraphicsViewBase::globalToScene(const QPoint &global) const
{
    return mapToScene(viewport()->mapFromGlobal(global));
}

double VyoGraphicsViewBase::arcRadius(double radius) const { return mapToScene(QPoint(int(radius), int(radius))).x(); }

// Centre and radius are converted to scene units at the start; processDrawArc then moves only the
// end angle. finishDrawArc brings centre and radius again, and they are converted in the same way.
void VyoGraphicsViewBase::startDrawArc(QPoint centre, double radius, double startAngle, double endAngle)
{
    d->m_hostLine.startArc(d->m_scene, globalToScene(centre), arcRadius(radius), startAngle, endAngle, getLineParam());
}

void VyoGraphicsViewBase::processDrawArc(double endAngle) { d->m_hostLine.processArc(d->m_scene, endAngle); }

void VyoGraphicsViewBase::finishDrawArc(double endAngle, bool toCircle, QPoint centre, double radius)
{
    d->m_hostLine.finishArc(d->m_scene, endAngle, toCircle, globalToScene(centre), arcRadius(radius));
}

// The position is in the view's own coordinates, unlike the points of insertText and
// insertItemPixmap, which are global.
void VyoGraphicsViewBase::createShape(int shapeType, int x, int y)
{
    BoardHostInserts::createShape(this, shapeType, mapToScene(QPoint(x, y)));
}

void VyoGraphicsViewBase::insertText(QPoint point)
{
    BoardHostInserts::openTextEditor(this, d->m_inputMngr, globalToScene(point));
}

void VyoGraphicsViewBase::insertItemPixmap(const QPoint &point, const QPixmap &pixmap, const QSize &size,
                                           const QString &path, bool)
{
    if (getHasAuthority())
        BoardHostInserts::insertPicture(this, globalToScene(point), pixmap, size, path, false);
}

// The point is already a scene position and is used without mapping, where insertItemPixmap maps a
// global one. Passing a global point here would misplace the picture whenever the view is scaled,
// scrolled or away from the screen's corner.
void VyoGraphicsViewBase::insterItemPixSweepCodeUp(const QPoint &point, const QPixmap &pixmap, const QSize &size,
                                                   const QString &path, bool)
{
    if (getHasAuthority())
        BoardHostInserts::insertPicture(this, QPointF(point), pixmap, size, path, false);
}

void VyoGraphicsViewBase::insertItemThumPixWithUrl(const QPoint &point, const QPixmap &pixmap, const QSize &size,
                                                   const QString &path, bool)
{
    BoardHostInserts::insertPicture(this, globalToScene(point), pixmap, size, path, true);
}

// As in insterItemPixSweepCodeUp, the point is taken as a scene position.
void VyoGraphicsViewBase::insertEmojiItemPixmap(const QPoint &point, short emoji)
{
    BoardHostInserts::insertMark(this, QPointF(point), emoji);
}

void VyoGraphicsViewBase::aVRequested(const QJsonArray &jsonArray)
{
    d->m_hostMedia.request(this, d->m_scene, jsonArray);
}

QPoint VyoGraphicsViewBase::nextMediaPoint() const { return d->m_hostMedia.nextPoint(); }

bool VyoGraphicsViewBase::TransEdb2Picture(const QString &edbPath, const QString &picturePath)
{
    return d->m_commands.renderBoardFile(edbPath, picturePath);
}

void VyoGraphicsViewBase::receiveData(const QString &path, const QByteArray &ba, bool isRealTimeData)
{
    d->m_remoteData.receive(d->m_scene, path, ba, isRealTimeData);
}

void VyoGraphicsViewBase::receiveIpcData(const QString &name, const QByteArray &data)
{
    // The receiver gets the size of the whole strip, not of one page: 5 pages of 1000 give a
    // height of 5000. The height is made a double before the multiplication, so a long board
    // cannot overflow an int.
    BoardRemoteData::receiveIpc(d->m_scene, name, data, getPageWidth(), double(getPageHeight()) * getPageNum());
}

void VyoGraphicsViewBase::clearSelectedItems() { d->m_commands.clearSelection(); }

// While text is being typed, Delete and Backspace belong to the text, so the selected items stay.
// The test sits here and not in keyPressEvent, which makes it hold for each caller of the slot.
void VyoGraphicsViewBase::slotDeleteSelected()
{
    if (getHasAuthority() && !isEditingText())
        d->m_commands.deleteSelected();
}

void VyoGraphicsViewBase::slotUndo()
{
    if (canRedoOrUndo() && getHasAuthority())
        d->m_commands.undo();
}

void VyoGraphicsViewBase::slotRedo()
{
    if (canRedoOrUndo() && getHasAuthority())
        d->m_commands.redo();
}

void VyoGraphicsViewBase::slotCopy()
{
    if (getHasAuthority())
        d->m_commands.copySelection();
}

void VyoGraphicsViewBase::slotPaste()
{
    if (getHasAuthority())
        d->m_commands.paste();
}

void VyoGraphicsViewBase::onFinshCopyCommandData() { d->m_commands.finishCopyCommandData(); }
void VyoGraphicsViewBase::onStartCopyPath() { d->m_commands.startCopyPath(); }
void VyoGraphicsViewBase::showMessage(QString message) { Q_UNUSED(message) }
// 120 is Qt's figure for one notch of a common mouse wheel, and a negative value is a turn towards
// the user. The next step thus moves the board like one notch down, the previous step like one
// notch up.
void VyoGraphicsViewBase::gotoNextStep() { d->wheelNotch(-120); }
void VyoGraphicsViewBase::gotoPrevStep() { d->wheelNotch(120); }
// These two move by whole windows, -1 back and +1 forward, and not by wheel notches as the two
// step methods above.
void VyoGraphicsViewBase::turnToPrevPage() { d->turnByWindows(-1.0); }
void VyoGraphicsViewBase::turnToNextPage() { d->turnByWindows(1.0); }

void VyoGraphicsViewBase::drawGeometry(const VyoXGesturePoint &point)
{
    d->routePoint(point);
}

// Drawing the picture can be saved as long as nothing has marked it stale. Code that changes what
// the viewport shows by a new way has to mark it too, as resizing, scrolling, clearing and
// setIsDisplay do, or callers may get an old image.
QImage VyoGraphicsViewBase::getRealTimeImage()
{
    return d->realTimeImage();
}

} // namespace VyoPainterBase
