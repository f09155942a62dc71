/*
 * Does the inner work of the board's view: it builds the scene and its helpers, routes pointer and
 * gesture input, turns pages and paints. Gesture events enter through routeViewportEvent, are
 * unpacked into points and go to the view's drawGeometry; routePoint decides for a single point
 * whether the hidden selection, live drawing, the current tool or a contact erase takes it.
 * Painting, scene changes and the real-time picture share the live layer, which shows running
 * strokes over a picture taken before them. makeParts has to run before input is routed, because
 * several methods use the parts without a null test.
 */
#include "VyoGraphicsViewBasePrivate.h"

#include "VyoPainterBase/InputMngr.h"
#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/VyoGraphicsViewBase.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interfacedefault/VyoInterfaceMngr.h"
#include "VyoPainterBase/interface/VyoMixFile.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/view/BoardPageTurns.h"
#include "VyoPainterBase/view/BoardPointerRoute.h"
#include "VyoPainterBase/view/BoardToolRecord.h"
#include "VyoPainterBase/view/GesturePrepareAnswer.h"
#include "VyoPainterBase/view/TwoFingerBoxSelect.h"
#include "VyoPainterBase/view/VyoTextEdit.h"
#include "VyoPainterBase/view/VyoViewControl.h"
#include "VyoPainterBase/viewbase/BoardViewHost.h"
#include "touch/Gesture/VyoGesture.h"
#include "touch/Gesture/VyoGestureEvents.h"
#include "touch/Gesture/VyoMultiWrittingGesture.h"
#include "touch/Gesture/VyoPainterEraserGesture.h"
#include "touch/Gesture/VyoPainterMouseGesture.h"
#include "touch/Gesture/VyoTwoFingerBoxSelectGesture.h"
#include "touch/VyoTouch.h"
#include "touch/VyoXGesturePoint.h"

#include <QGestureEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QScrollEvent>
#include <QScrollPrepareEvent>
#include <QThread>
#include <QWheelEvent>
#include <QtDebug>

#include <cmath>

namespace VyoPainterBase {

// Stores settings only. The scene, the view control and the input manager do not exist until
// makeParts has run.
VyoGraphicsViewBasePrivate::VyoGraphicsViewBasePrivate(VyoGraphicsViewBase *view, double width, double height,
                                                       int pageCount, int resizeMode, unsigned char deviceCode)
    : q(view)
    , m_pages(width, height, pageCount)
    , m_resizeMode(BoardResizeMode(resizeMode))
    , m_deviceCode(deviceCode)
{
}

// Defaulted in this file, where the types held by unique_ptr are complete, as deleting them
// requires.
VyoGraphicsViewBasePrivate::~VyoGraphicsViewBasePrivate() = default;

// The order is fixed by who needs whom: the scene comes first because it supplies the controller,
// then the page handler, the view control and the input manager, and last the helpers that link
// the control with the input manager.
void VyoGraphicsViewBasePrivate::makeParts()
{
    // Lets the scene have its controller's host made with the view already bound. The view pointer
    // is captured by value, so the callback does not reach back into this object.
    const auto makeHost = [view = q](VyoGraphicsScene *scene) { return std::make_unique<BoardViewHost>(scene, view); };
    m_scene = new VyoGraphicsScene(QRectF(), q, q, makeHost, m_pages.width(), m_pages.height(), m_pages.count());
    q->setScene(m_scene);
    // Saves the upkeep of an item index while items move and change; in return a lookup by area
    // goes through the items one by one.
    m_scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    m_document = BoardDocument(m_scene);
    m_skin = BoardSkin(m_scene);
    m_eraser = BoardEraserSettings(m_scene->getController());
    // The board's picture follows its own content and view only: a host's
    // layer beneath repaints this overlay on every frame.
    QObject::connect(m_scene, &QGraphicsScene::changed, q,
                     [this](const QList<QRectF> &rects) { noteSceneChanged(rects); });
    // A new transform can move every pixel, so no single changed area would do and the whole
    // picture is marked stale.
    QObject::connect(q, &VyoGraphicsViewBase::matrixChanged, q, [this] { m_realTimePicture.markStale(); });
    auto *turnPageHandler = new TurnPageHandler(q, m_scene, m_scene->getController());
    m_viewPages.attach(turnPageHandler);
    // The casts cut off fractions: a layout 1280.7 wide reaches the handler as 1280.
    turnPageHandler->setPageSize(int(m_pages.width()), int(m_pages.height()), m_pages.count());
    QObject::connect(turnPageHandler, &TurnPageHandler::currentPageChanged, q,
                     &VyoGraphicsViewBase::currentPageChanged);
    QObject::connect(turnPageHandler, &TurnPageHandler::pageTip, q, &VyoGraphicsViewBase::showMessage);
    m_viewControl = new VyoViewControl(m_scene, q, m_scene->getController());
    m_commands = BoardContentCommands(m_scene, m_viewControl);
    m_export = std::make_unique<BoardExport>(m_scene, m_viewControl);
    m_inputMngr = new InputMngr(m_scene, q, m_viewControl);
    m_selection = BoardViewSelection(m_viewControl, m_inputMngr);
    m_twoFingerSelect = std::make_unique<TwoFingerBoxSelect>(m_viewControl, m_inputMngr);
    m_pointerRoute = std::make_unique<BoardPointerRoute>(m_inputMngr, m_viewControl, m_scene);
}

// Leaves the old tool before the new one is stored: input ends and the selection is cleared first,
// then the mode, the cursor and the signals follow.
void VyoGraphicsViewBasePrivate::enterPaintMode(PaintMode mode)
{
    // Choosing the current tool again must not end a stroke or drop the selection, and it sends no
    // signal.
    if (mode == m_paintMode)
        return;
    if (m_inputMngr)
        m_inputMngr->focusOut();
    q->clearSelectedItems();
    // Entering and leaving erase mode both reset the eraser view to size 0, so no size or place
    // carries over from an earlier erase.
    if (mode == PaintModeErase || m_paintMode == PaintModeErase) {
        if (const QPointer<VyoDataMngr> store = m_scene ? m_scene->getDataMngr() : nullptr)
            store->updateEraserView(QSizeF(0, 0), QPointF());
    }
    // Tests the mode being left, so m_paintMode must still hold the old value here.
    if ((m_paintMode == PaintModeSelect || m_paintMode == PaintModeSelectSecond) && m_viewControl)
        m_viewControl->hideHandles(false);
    // Remembers which select tool was used last; routePoint passes it along for a hidden selection
    // while another tool is active.
    if (mode == PaintModeSelect || mode == PaintModeSelectSecond)
        m_selectionMode = mode;
    // Stored before the cursor change and the signals, so a listener that asks for the tool gets
    // the new one.
    m_paintMode = mode;
    m_cursors.showForMode(q->viewport(), m_paintMode, q->getHasAuthority());
    emit q->currentPaintModeChange(mode);
    reportToolChange();
}

void VyoGraphicsViewBasePrivate::turnToPage(double page, bool asCommand, bool force)
{
    TurnPageHandler *handler = m_viewPages.handler();
    // force skips the permission test and nothing else: a missing handler or a page that is NaN or
    // infinite still ends the call.
    if ((!force && !q->canTurnPage()) || !handler || !std::isfinite(page))
        return;
    page = BoardPageTurns::clamp(page, q->getMinTurnPage(), q->getMaxTurnPage(), handler->visiblePages());
    // A local turn moves the handler without animation and sends no command through the
    // controller.
    if (!asCommand) {
        handler->turnToPage(page, false);
        return;
    }
    const QPointer<VyoController> controller = m_scene ? m_scene->getController() : nullptr;
    if (!controller)
        return;
    // Shifted after the clamp, so the limits apply to this board's own page. While synced with 2
    // pages behind, page 5 is sent as 3, and the signal reports that same 3.
    page = m_viewPages.commandPage(page);
    BoardPageTurns::sendTurn(*controller, page);
    emit q->currentPainterPageChange(page);
}

void VyoGraphicsViewBasePrivate::applyToolRecord(const QByteArray &ba)
{
    const std::optional<BoardToolRecord> decoded = BoardToolRecord::decode(ba);
    // Half a record would set the mode with another board's defaults.
    if (!decoded) {
        qWarning() << "setCurrentTool: tool record of" << ba.size() << "bytes is too short for its mode; ignored";
        return;
    }
    const BoardToolRecord &tool = *decoded;
    // Stored directly, so the steps of enterPaintMode do not run: no input is ended and no
    // selection cleared at this point.
    m_paintMode = tool.mode;
    // At most one set of parameters is applied, line before text before eraser. A record with none
    // of them sets just the mode.
    if (tool.line)
        q->setLineParam(*tool.line, true);
    else if (tool.text)
        q->setTextParam(*tool.text);
    else if (tool.eraser)
        q->setEraserParam(*tool.eraser);
}

void VyoGraphicsViewBasePrivate::connectGestures()
{
    // A kind without a recogniser is not grabbed; the board then takes the
    // plain mouse events.
    VyoGesture::grab(q->viewport(), VyoGesture::PainterMouse);
    // The recogniser is one shared instance, so the handler compares the target with its own
    // viewport; without that test a swipe on another board would turn pages here.
    QObject::connect(VyoGesture::instance(), &VyoGesture::swipeStart, q,
                     [this](QObject *target, Qt::Orientation orientation, int totalDelta, int) {
                         if (target != q->viewport() || orientation != Qt::Horizontal)
                             return;
                         // A negative total turns forward: -120 goes to the next page, while 120,
                         // and also 0, goes to the previous one.
                         if (totalDelta < 0)
                             q->turnToNextPage();
                         else
                             q->turnToPrevPage();
                     });
    VyoGesture::grab(q->viewport(), VyoGesture::PainterEraser);
    VyoGesture::grab(q->viewport(), VyoGesture::PainterTwoFingerScale);
    // A pinch of this board's selection; the recogniser serves every board.
    QObject::connect(VyoGesture::instance(), &VyoGesture::scaleAboutToStart, q, [this](QObject *target) {
        if (target == q->viewport() && m_viewControl)
            m_viewControl->startTwoFingerScale();
    });
    QObject::connect(VyoGesture::instance(), &VyoGesture::painterScaleUpdated, q,
                     [this](QObject *target, double totalScale, double) {
                         if (target == q->viewport() && m_viewControl)
                             m_viewControl->updateTwoFingerScale(totalScale);
                     });
    QObject::connect(VyoGesture::instance(), &VyoGesture::scaleEnded, q, [this](QObject *target) {
        if (target == q->viewport() && m_viewControl)
            m_viewControl->endTwoFingerScale();
    });
}

void VyoGraphicsViewBasePrivate::pinScrollBars()
{
    // QGraphicsView centres a scene smaller than the view by default; pinned to the corner, the
    // scene's origin stays at the view's top left.
    q->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    BoardZoom::pinScrollBars(q->horizontalScrollBar(), q->verticalScrollBar());
}

void VyoGraphicsViewBasePrivate::reportToolChange()
{
    emit q->sendCurrentToolData(q->getCurrentToolData());
    // Only the tracking event needs the interface manager; the signal above has gone out either
    // way.
    if (!m_interfaceMngr)
        return;
    if (VyoMix *mix = m_interfaceMngr->getMixMngr())
        mix->trackEvent(VyoEventToolChanged, {});
}

void VyoGraphicsViewBasePrivate::turnLiveBy(double pages)
{
    // Set before the turn, so that the turn already counts as live. The distance is added to the
    // target page, not to the one shown: from target 3, two quick steps of 0.5 lead to 4 even if
    // the first is still moving.
    m_viewPages.setRealTime(true);
    q->turnToPage(q->getCurrentTargetPageIndex() + pages, true, false);
}

void VyoGraphicsViewBasePrivate::turnByWindows(double windows)
{
    if (m_pages.height() <= 0 || !m_viewPages.handler())
        return;
    // A window is as many pages as are visible at once: with half a page visible, 2 windows move
    // the board by 1 page.
    q->turnToPage(q->getCurrentTargetPageIndex() + windows * m_viewPages.handler()->visiblePages(), true, false);
}

void VyoGraphicsViewBasePrivate::wheelNotch(int angle)
{
    // Calls the wheel handler directly with an event at the widget's centre, so the turn is dealt
    // with before this returns. The angle is in eighths of a degree, 120 for one notch of a common
    // mouse wheel.
    const QPointF centre = QRectF(q->rect()).center();
    QWheelEvent wheel(centre, q->mapToGlobal(centre.toPoint()), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::ScrollEnd, false);
    q->wheelEvent(&wheel);
}

// While only the pen's strokes change, the picture paints them over the
// board beneath: on a crowded board that spares walking and painting every
// item under the pen again at each sample. The picture has one pixel per
// logical pixel, so a scaled screen paints the items themselves: a scaled
// copy of the picture would show its steps.
bool VyoGraphicsViewBasePrivate::paintLiveLayer(QPaintEvent *event)
{
    // On false nothing has been painted, and paint then lets QGraphicsView draw the items.
    if (!m_display || !m_liveLayer.isActive() || !qFuzzyCompare(q->viewport()->devicePixelRatioF(), 1.0))
        return false;
    return m_liveLayer.show(q->viewport(), q->getRealTimeImage(), event->region());
}

void VyoGraphicsViewBasePrivate::noteSceneChanged(const QList<QRectF> &sceneRects)
{
    // Antialiased edges reach two pixels past what the items report, as in
    // the view's own repaints.
    const QRect view = q->viewport()->rect();
    // One bounding rectangle collects all the changes, clipped to the viewport. Two small changes
    // in opposite corners therefore mark nearly the whole view.
    QRect area;
    for (const QRectF &rect : sceneRects)
        area |= q->mapFromScene(rect).boundingRect().adjusted(-2, -2, 2, 2) & view;
    // The live layer takes the changes in scene coordinates, the picture takes them in view
    // pixels.
    m_liveLayer.noteChanged(sceneRects);
    m_realTimePicture.markChanged(area);
}

QImage VyoGraphicsViewBasePrivate::realTimeImage()
{
    // Widgets render on their own thread only: the others read what it made.
    if (QThread::currentThread() != q->thread() || !m_paintedOnce)
        return m_realTimePicture.newest();
    // No frame means there is nothing to draw now, and the stored picture is handed out again.
    std::optional<BoardRealTimePicture::Frame> frame =
        m_realTimePicture.nextFrame(q->size(), q->viewport()->rect() == q->rect(), m_liveLayer);
    if (!frame)
        return m_realTimePicture.newest();
    if (frame->byLiveLayer) {
        m_liveLayer.paint(frame->picture, frame->area, q->viewportTransform(), q->viewport());
    } else {
        QPainter painter(&frame->picture);
        // A null area stands for the whole picture; otherwise just that rectangle is cleared and
        // rendered, at the same place and size in the view and in the picture.
        const QRect target = frame->area.isNull() ? frame->picture.rect() : frame->area;
        // Source mode replaces pixels. Blended with SourceOver, the transparent fill would leave
        // the old ones standing under the items drawn next.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(target, QColor(0, 0, 0, 0));
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        q->render(&painter, QRectF(target), frame->area.isNull() ? q->viewport()->rect() : frame->area,
                  Qt::KeepAspectRatio);
    }
    // Stored before returning, because other threads get their picture from newest and never
    // render one.
    m_realTimePicture.store(frame->picture, frame->area);
    return frame->picture;
}

// True when the newest picture matches the widget pixel for pixel: the sizes are equal and the
// viewport fills the widget, with no frame or scroll bar taking room. startLiveStroke needs this,
// as the picture is laid under the strokes unscaled.
bool VyoGraphicsViewBasePrivate::repaintsInPlace() const
{
    return m_realTimePicture.newest().size() == q->size() && q->viewport()->rect() == q->rect();
}

void VyoGraphicsViewBasePrivate::fitToWidget(const QSize &size)
{
    // A full transform from fit replaces the current one. Without it the view is reset first,
    // since scale multiplies onto what is there: scaling by 2 on two resizes would otherwise end
    // at 4.
    if (const std::optional<QTransform> turned = m_zoom.fit(q->transform(), m_rotateAngle, q->sceneRect(), size)) {
        q->setTransform(*turned);
    } else {
        q->resetTransform();
        q->scale(m_zoom.xScale(), m_zoom.yScale());
    }
    // Sent once the new transform is in place; the connection made in makeParts then marks the
    // real-time picture stale.
    emit q->matrixChanged();
    q->setProgressBarGeometry();
    if (m_viewControl)
        m_viewControl->followViewChange(false);
    qInfo() << "resizeEvent" << m_zoom.xScale() << m_zoom.yScale();
}

// The first case that fits takes the point: a hidden selection, then a thin contact, then the
// current tool or a contact erase. A new case has to be placed with that order in mind.
void VyoGraphicsViewBasePrivate::routePoint(const VyoXGesturePoint &gesturePoint)
{
    // place gets a copy it may alter, and everything below works with that placed copy.
    VyoXGesturePoint point = gesturePoint;
    if (!q->getHasAuthority() || !m_pointerRoute->place(point))
        return;
    updateCursor(point);
    if (point.status() == VyoXGesturePoint::Start) {
        if (m_inputMngr)
            m_inputMngr->finishErase(false);
        const Qt::KeyboardModifiers mods = q->queryModifiers();
        qInfo().noquote() << "mouse press currrent tool is " << int(m_paintMode) << "divcetype: "
                          << int(point.deviceType())
                          << (mods.testFlag(Qt::AltModifier) ? "alt key is pressed;" : "")
                          << (mods.testFlag(Qt::ControlModifier) ? "ctrl key is pressed;" : "") << "authority"
                          << m_hasAuthority << "internal authority " << m_entryComplete << int(point.type());
        // A press beside the controls of a hidden selection clears the selection. The press point
        // is held, and while the hold lasts drawThin passes its points through heldPenPoint
        // instead of drawing them as they come.
        if (m_viewControl && m_viewControl->isSelectionHidden() && !q->hasOperate(point.globalPos().toPoint())) {
            m_pointerRoute->holdUnconfirmed(q->transPtFromGesture2Scene(point));
            q->clearSelectedItems();
        }
    }
    if (!m_viewControl || !m_inputMngr)
        return;
    // Points outside the drawing area are dropped, except the end: without it a stroke that leaves
    // the area would never be released.
    if (point.status() != VyoXGesturePoint::End && q->isOutDrawingArea(q->transPtFromGesture2Scene(point)))
        return;
    // Asked again, because the clear in the press step above can change the answer.
    if (m_viewControl->isSelectionHidden()) {
        const bool onControls = q->hasOperate(point.globalPos().toPoint());
        m_pointerRoute->followHiddenSelection(point, m_paintMode, m_selectionMode, onControls);
        return;
    }
    if (point.isThin()) {
        drawThin(point);
        return;
    }
    // An end point passes even if the pointer no longer counts as down, so a running contact erase
    // can finish. Other eraser points without a pointer down are left to the current tool.
    const bool contactErase = m_cursors.isPointerDown() || point.status() == VyoXGesturePoint::End;
    if (point.type() != VyoXGesturePoint::Eraser || !contactErase) {
        routeByMode(point);
        return;
    }
    q->viewport()->setCursor(Qt::BlankCursor);
    m_pointerRoute->contactErase(point);
}

void VyoGraphicsViewBasePrivate::drawThin(const VyoXGesturePoint &point)
{
    // The switch below looks at the status of the point that comes back, not of the one passed in,
    // so during a hold heldPenPoint settles which step runs.
    const VyoXGesturePoint drawn =
        m_pointerRoute->isHolding() ? m_pointerRoute->heldPenPoint(point, q->transPtFromGesture2Scene(point)) : point;
    switch (drawn.status()) {
    case VyoXGesturePoint::Start:
        startLiveStroke(drawn);
        break;
    case VyoXGesturePoint::Move:
        runLiveInput([&] { m_inputMngr->mouseMoveDraw(drawn); });
        break;
    case VyoXGesturePoint::End:
        runLiveInput([&] { m_inputMngr->mouseReleaseDraw(drawn); });
        break;
    }
}

// The flag spans just the input call, so scene changes made directly by that call fall within it.
// The item count is read afterwards, when the input has added or removed its items.
void VyoGraphicsViewBasePrivate::runLiveInput(const std::function<void()> &input)
{
    m_liveLayer.setInputRunning(true);
    input();
    m_liveLayer.setInputRunning(false);
    m_liveLayer.checkItems(m_scene->items().size());
}

void VyoGraphicsViewBasePrivate::startLiveStroke(const VyoXGesturePoint &point)
{
    // A first stroke lies over the board's current picture; one more of
    // another finger joins those still drawn.
    if (m_inputMngr->runningStrokeCount() == 0) {
        // The picture must exist and match the widget. If not, an earlier layer is ended as well,
        // and paintLiveLayer then leaves the stroke to the normal item painting.
        if (m_paintedOnce && repaintsInPlace())
            m_liveLayer.begin(q->getRealTimeImage(), m_scene->items().size());
        else
            m_liveLayer.end();
    }
    runLiveInput([&] {
        m_inputMngr->mousePressDraw(point);
        if (!m_liveLayer.isActive())
            return;
        // Looked up after the press, because the press is what starts the stroke with this id.
        m_liveLayer.join(m_inputMngr->strokeView(point.id()), m_scene->items());
    });
}

void VyoGraphicsViewBasePrivate::routeByMode(const VyoXGesturePoint &point)
{
    // In draw mode nothing but Draw points goes on to drawThin; an eraser point that arrives with
    // no pointer down, for example, is dropped here.
    if (m_paintMode != PaintModeDraw)
        m_inputMngr->routeByMode(point, m_paintMode);
    else if (point.type() == VyoXGesturePoint::Draw)
        drawThin(point);
    // Comes last, since drawThin still consults the hold for the end point.
    if (point.status() == VyoXGesturePoint::End)
        m_pointerRoute->endHold();
}

void VyoGraphicsViewBasePrivate::updateCursor(const VyoXGesturePoint &point)
{
    // The first question needs no scene position; the point is mapped and the scene asked only if
    // that gives no answer. If neither does, the cursor stays as it is.
    std::optional<QCursor> cursor = m_cursors.beforeScenePoint(point, m_paintMode, q->getHasAuthority());
    if (!cursor) {
        const QPointF p = q->transPtFromGesture2Scene(point);
        cursor = m_cursors.atScenePoint(point, p, m_paintMode, q->isEditingText(),
                                        {q->viewport(), m_viewControl, m_scene, m_inputMngr});
    }
    if (cursor)
        q->viewport()->setCursor(*cursor);
}

void VyoGraphicsViewBasePrivate::prepareKineticScroll(QScrollPrepareEvent *event)
{
    const QTransform matrix = q->transform();
    // The scroller works in view pixels, so scene sizes pass through the view's transform: at a
    // zoom of 2, a visible scene height of 500 is reported as 1000.
    event->setViewportSize(matrix.mapRect(q->getVisibleSceneRect()).size());
    const int pageHeight = q->getPageHeight();
    const TurnPageHandler *handler = m_viewPages.handler();
    const int turnWidth = handler ? handler->getPageWidth() : 0;
    const int turnHeight = handler ? handler->getPageHeight() : 0;
    event->setContentPosRange(
        matrix.mapRect(QRectF(0, q->getMinTurnPage() * pageHeight, turnWidth, turnHeight * q->getMaxTurnPage())));
    event->setContentPos(matrix.map(q->sceneRect().topLeft()));
    // QScroller goes ahead only with an accepted prepare event.
    event->accept();
}

void VyoGraphicsViewBasePrivate::turnByScroll(QScrollEvent *event)
{
    // Comes before the permission test, so a scroll drops the selection even on a board whose
    // pages may not turn.
    q->clearSelectedItems();
    if (!q->canTurnPage() || !m_viewPages.handler())
        return;
    // The content position and the scene rectangle are both in view pixels here, so they can be
    // compared directly. No value means no turn.
    if (const std::optional<double> pages =
            BoardPageTurns::scrollPages(event->contentPos().y(), q->transform().mapRect(q->sceneRect())))
        turnLiveBy(*pages);
}

void VyoGraphicsViewBasePrivate::answerGesturePrepare(VyoGesturePrepareEvent *event)
{
    const QPoint start = event->startPoint();
    // The decision gets its input as plain values gathered here, so a new condition needs a new
    // fact as well. Without a view control, selectionHidden and startInSelection are both false.
    GesturePrepareAnswer::Facts facts;
    facts.authority = q->getHasAuthority();
    facts.canTurnPage = q->canTurnPage();
    facts.onControls = q->hasOperate(start);
    facts.thinTouch = VyoTouch::instance()->isThinTouch();
    facts.mode = m_paintMode;
    facts.hasControl = m_viewControl;
    facts.selectionHidden = m_viewControl && m_viewControl->isSelectionHidden();
    // The start point is in screen coordinates and the selection in scene coordinates, hence the
    // two mappings; hasOperate above takes the screen point as it is.
    facts.startInSelection =
        m_viewControl && m_viewControl->selectionRect().contains(q->mapToScene(q->mapFromGlobal(start)));
    if (GesturePrepareAnswer::answer(*event, facts))
        q->clearSelectedItems();
}

// One event can carry several gestures. They are served in a fixed order, draw, erase, box select
// and writing, and a box select that answers false keeps the writing from starting.
void VyoGraphicsViewBasePrivate::processGestureEvent(QGestureEvent *event)
{
    if (auto *draw = qobject_cast<VyoPainterMouseGesture *>(event->gesture(VyoGesture::type(VyoGesture::PainterMouse))))
        startDrawByGesture(draw);
    if (auto *erase =
            qobject_cast<VyoPainterEraserGesture *>(event->gesture(VyoGesture::type(VyoGesture::PainterEraser)))) {
        q->clearSelectedItems();
        startEraseByGesture(erase);
    }
    if (auto *box = qobject_cast<VyoTwoFingerBoxSelectGesture *>(
            event->gesture(VyoGesture::type(VyoGesture::TwoFingerBoxSelect)))) {
        if (!handleBoxSelectGesture(box))
            return;
    }
    if (auto *writing =
            qobject_cast<VyoMultiWrittingGesture *>(event->gesture(VyoGesture::type(VyoGesture::MultiWritting))))
        startMultiWritting(writing);
}

void VyoGraphicsViewBasePrivate::startEraseByGesture(VyoPainterEraserGesture *gesture)
{
    const QVector<VyoXGesturePoint> points = gesture->genData(q->viewport());
    for (const VyoXGesturePoint &point : points)
        q->drawGeometry(point);
}

void VyoGraphicsViewBasePrivate::startMultiWritting(VyoMultiWrittingGesture *gesture)
{
    if (!gesture)
        return;
    // Fingers arrive interleaved; the input manager tells them apart by id.
    const QVector<VyoXGesturePoint> points = gesture->getData();
    for (const VyoXGesturePoint &point : points)
        q->drawGeometry(point);
}

bool VyoGraphicsViewBasePrivate::handleBoxSelectGesture(VyoTwoFingerBoxSelectGesture *gesture)
{
    const QPointF corner1 = q->mapToScene(q->mapFromGlobal(gesture->globalPoint1()));
    const QPointF corner2 = q->mapToScene(q->mapFromGlobal(gesture->globalPoint2()));
    // Just EndHandling answers false and so stops processGestureEvent; the other outcomes let it
    // go on to the writing gesture.
    switch (m_twoFingerSelect->follow(*gesture, corner1, corner2)) {
    case TwoFingerBoxSelect::Outcome::ClearSelection:
        q->clearSelectedItems();
        m_viewControl->hideHandles(false);
        return true;
    case TwoFingerBoxSelect::Outcome::EndHandling:
        return false;
    default:
        return true;
    }
}

void VyoGraphicsViewBasePrivate::startDrawByGesture(VyoPainterMouseGesture *gesture)
{
    // A copy: a point may end the gesture's queue.
    const QVector<VyoXGesturePoint> points = gesture->genData(false);
    for (const VyoXGesturePoint &point : points)
        q->drawGeometry(point);
}

// Prepare and scroll events are answered here in full and do not reach QGraphicsView. Leave and
// gesture events are handled here and then passed on as well.
bool VyoGraphicsViewBasePrivate::routeViewportEvent(QEvent *event)
{
    if (event->type() == VyoGesturePrepare) {
        answerGesturePrepare(static_cast<VyoGesturePrepareEvent *>(event));
        return true;
    }
    switch (event->type()) {
    case QEvent::Leave:
        if (m_inputMngr)
            m_inputMngr->leaveViewport();
        break;
    case QEvent::Paint: {
        // A pixel of margin keeps antialiased edges whole.
        auto *paint = static_cast<QPaintEvent *>(event);
        // A 10 by 10 area becomes 12 by 12. The new event is built from the bounding rectangle, so
        // an update made of separate parts is painted as one block.
        QPaintEvent grown(paint->rect().marginsAdded(QMargins(1, 1, 1, 1)));
        return q->QGraphicsView::viewportEvent(&grown);
    }
    case QEvent::Gesture:
        processGestureEvent(static_cast<QGestureEvent *>(event));
        break;
    case QEvent::ScrollPrepare:
        prepareKineticScroll(static_cast<QScrollPrepareEvent *>(event));
        return true;
    case QEvent::Scroll:
        turnByScroll(static_cast<QScrollEvent *>(event));
        return true;
    default:
        break;
    }
    return q->QGraphicsView::viewportEvent(event);
}

void VyoGraphicsViewBasePrivate::paint(QPaintEvent *event)
{
    if (!paintLiveLayer(event))
        q->QGraphicsView::paintEvent(event);
    // Until the first paint realTimeImage just returns the stored picture. The flag is set and the
    // picture marked stale before imgUpdate goes out, so a listener can already ask for a rendered
    // one.
    if (!m_paintedOnce) {
        m_paintedOnce = true;
        m_realTimePicture.markStale();
    }
    emit q->imgUpdate();
    // With the display off, the painting above has still run and imgUpdate has gone out; the
    // pixels are then covered with the background.
    if (m_display)
        return;
    QPainter painter(q->viewport());
    // Needed for the transparent brush: blended in the default mode it would leave the items
    // visible.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QBrush background = q->viewport()->autoFillBackground()
                                  ? q->viewport()->palette().brush(q->viewport()->backgroundRole())
                                  : QBrush(Qt::transparent);
    painter.fillRect(event->rect(), background);
}

void VyoGraphicsViewBasePrivate::pressMouse(QMouseEvent *event)
{
    const QPointF p = q->mapToScene(event->pos());
    const QPointer<VyoTextEdit> editor = m_inputMngr ? m_inputMngr->getTextEdit() : nullptr;
    // A press inside the text being edited ends here, with the focus unchanged and QGraphicsView
    // not told of it.
    if (editor && editor->isEditingAt(p))
        return;
    const bool onEditor = editor && editor->containsScenePoint(p);
    if (!onEditor)
        q->setFocus(Qt::MouseFocusReason);
    // A press on the editor does not count as view mode, so it plays no media. settleMouseEvent
    // gets the opposite of this flag.
    const bool viewMode = !onEditor && m_paintMode == PaintModeView;
    if (viewMode && event->button() == Qt::LeftButton) {
        if (const QPointer<VyoDataMngr> store = m_document.store())
            store->playMediaAt(p);
    }
    q->QGraphicsView::mousePressEvent(event);
    q->settleMouseEvent(event, !viewMode);
}

void VyoGraphicsViewBasePrivate::changeAuthority(bool authority)
{
    qInfo() << "black baord current auth" << authority << q->getName();
    m_hasAuthority = authority;
    if (!authority) {
        q->viewport()->unsetCursor();
        // A leader keeps its selection when authority is withdrawn; others lose theirs.
        if (!m_isLeader && m_viewControl)
            m_viewControl->clearSelection();
    }
    // Follows authority in both directions, so a page-turn permission set earlier by other means
    // is overwritten.
    q->setCanTurnPage(authority);
}

QPointF VyoGraphicsViewBasePrivate::gestureToScene(const VyoXGesturePoint &point) const
{
    const QPointF global = point.globalPos();
    // Both mappings take whole pixels, so the rest is mapped separately. An x of 10.4 gives 10 and
    // 0.4, while 10.6 rounds up to 11 and leaves -0.4.
    const QPoint whole = global.toPoint();
    const QPointF fraction = global - QPointF(whole);
    const QPointF base = q->mapToScene(q->viewport()->mapFromGlobal(whole));
    // Two probe points 100 pixels apart on each axis measure scene units per pixel; where they lie
    // cancels out in the difference. At a zoom of 2 they are 50 units apart, so a fraction of 0.4
    // adds 0.4 * 50 / 100 = 0.2.
    const QPointF first = q->mapToScene(q->viewport()->mapFromGlobal(QPoint(100, 100)));
    const QPointF second = q->mapToScene(q->viewport()->mapFromGlobal(QPoint(200, 200)));
    return base + QPointF(fraction.x() * (second.x() - first.x()) / 100.0,
                          fraction.y() * (second.y() - first.y()) / 100.0);
}

} // namespace VyoPainterBase
