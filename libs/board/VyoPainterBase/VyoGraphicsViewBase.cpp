#include "VyoGraphicsViewBase.h"

#include "VyoPainterBase/InputMngr.h"
#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/VyoInterfaceMngr.h"
#include "VyoPainterBase/interface/VyoMixFile.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/view/BoardPageTurns.h"
#include "VyoPainterBase/view/BoardPointerRoute.h"
#include "VyoPainterBase/view/BoardToolRecord.h"
#include "VyoPainterBase/view/GesturePrepareAnswer.h"
#include "VyoPainterBase/view/TwoFingerBoxSelect.h"
#include "VyoPainterBase/view/VyoTextEdit.h"
#include "VyoPainterBase/view/VyoViewControl.h"
#include "VyoPainterBase/view/itemView/ItemViewBase.h"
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

VyoGraphicsViewBase::VyoGraphicsViewBase(QWidget *parent, double width, double height, int pageCount,
                                         int resizeMode, bool pinScroll, unsigned char deviceCode)
    : VyoPainter(parent)
    , m_pages(width, height, pageCount)
    , m_resizeMode(BoardResizeMode(resizeMode))
    , m_deviceCode(deviceCode)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The board fills its widget to the edge.
    setFrameShape(QFrame::NoFrame);
    if (resizeMode == 1 && pinScroll)
        pinScrollBars();
    setSceneRect(0, 0, m_pages.width(), m_pages.height());
    pixmapCacheTimer();
    m_scene = new VyoGraphicsScene(QRectF(), this, m_pages.width(), m_pages.height(), m_pages.count());
    setScene(m_scene);
    m_scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    m_document = BoardDocument(m_scene);
    m_skin = BoardSkin(m_scene);
    // The board's picture follows its own content and view only: a host's
    // layer beneath repaints this overlay on every frame.
    connect(m_scene, &QGraphicsScene::changed, this, &VyoGraphicsViewBase::noteSceneChanged);
    connect(this, &VyoGraphicsViewBase::matrixChanged, this, [this] { m_realTimePicture.markStale(); });
    m_turnPageHandler = new TurnPageHandler(this, m_scene);
    m_turnPageHandler->setPageSize(int(m_pages.width()), int(m_pages.height()), m_pages.count());
    connect(m_turnPageHandler, &TurnPageHandler::currentPageChanged, this, &VyoGraphicsViewBase::currentPageChanged);
    connect(m_turnPageHandler, &TurnPageHandler::pageTip, this, &VyoGraphicsViewBase::showMessage);
    m_viewControl = new VyoViewControl(m_scene, this, m_scene->getController());
    m_commands = BoardContentCommands(m_scene, m_viewControl);
    m_export = std::make_unique<BoardExport>(m_scene, m_viewControl);
    m_inputMngr = new InputMngr(m_scene, this);
    m_twoFingerSelect = std::make_unique<TwoFingerBoxSelect>(m_viewControl, m_inputMngr);
    m_pointerRoute = std::make_unique<BoardPointerRoute>(m_inputMngr, m_viewControl, m_scene);
    setDragMode(QGraphicsView::NoDrag);
    connectGestures();
    // A press anywhere outside the board ends the text being typed.
    connect(VyoTouch::instance(), &VyoTouch::mousePressed, this, [this](QWindow *, const QPoint &globalPos, bool) {
        if (!rect().contains(mapFromGlobal(globalPos)) && m_inputMngr)
            m_inputMngr->endTextEditing();
    });
    setMouseTracking(true);
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    setAttribute(Qt::WA_AcceptTouchEvents);
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    m_interfaceMngr = new VyoInterfaceMngr;
    qRegisterMetaType<VyoPainterBase::PaintMode>("VyoPainterBase::PaintMode");
}

VyoGraphicsViewBase::~VyoGraphicsViewBase()
{
    qInfo() << "destroy view " << this;
    delete m_inputMngr.data();
    delete m_scene.data();
    delete m_interfaceMngr.data();
    delete m_viewControl.data();
    delete m_turnPageHandler.data();
}

void VyoGraphicsViewBase::connectGestures()
{
    // A kind without a recogniser is not grabbed; the board then takes the
    // plain mouse events.
    VyoGesture::grab(viewport(), VyoGesture::PainterMouse);
    connect(VyoGesture::instance(), &VyoGesture::swipeStart, this,
            [this](QObject *target, Qt::Orientation orientation, int totalDelta, int) {
                if (target != viewport() || orientation != Qt::Horizontal)
                    return;
                if (totalDelta < 0)
                    turnToNextPage();
                else
                    turnToPrevPage();
            });
    VyoGesture::grab(viewport(), VyoGesture::PainterEraser);
    VyoGesture::grab(viewport(), VyoGesture::PainterTwoFingerScale);
    // A pinch of this board's selection; the recogniser serves every board.
    connect(VyoGesture::instance(), &VyoGesture::scaleAboutToStart, this, [this](QObject *target) {
        if (target == viewport() && m_viewControl)
            m_viewControl->startTwoFingerScale();
    });
    connect(VyoGesture::instance(), &VyoGesture::painterScaleUpdated, this,
            [this](QObject *target, double totalScale, double) {
                if (target == viewport() && m_viewControl)
                    m_viewControl->updateTwoFingerScale(totalScale);
            });
    connect(VyoGesture::instance(), &VyoGesture::scaleEnded, this, [this](QObject *target) {
        if (target == viewport() && m_viewControl)
            m_viewControl->endTwoFingerScale();
    });
}

void VyoGraphicsViewBase::pinScrollBars()
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    BoardZoom::pinScrollBars(horizontalScrollBar(), verticalScrollBar());
}

// ---- paint modes and tools ----

void VyoGraphicsViewBase::setCurrentPaintMode(PaintMode mode)
{
    if (mode == m_paintMode)
        return;
    if (m_inputMngr)
        m_inputMngr->focusOut();
    clearSelectedItems();
    if (mode == PaintModeErase || m_paintMode == PaintModeErase) {
        if (const QPointer<VyoDataMngr> store = m_document.store())
            store->updateEraserView(QSizeF(0, 0), QPointF());
    }
    if ((m_paintMode == PaintModeSelect || m_paintMode == PaintModeSelectSecond) && m_viewControl)
        m_viewControl->hideHandles(false);
    if (mode == PaintModeSelect || mode == PaintModeSelectSecond)
        m_selectionMode = mode;
    m_paintMode = mode;
    m_cursors.showForMode(viewport(), m_paintMode, getHasAuthority());
    emit currentPaintModeChange(mode);
    reportToolChange();
}

void VyoGraphicsViewBase::reportToolChange()
{
    emit sendCurrentToolData(getCurrentToolData());
    if (!m_interfaceMngr)
        return;
    if (VyoMix *mix = m_interfaceMngr->getMixMngr())
        mix->trackEvent(VyoEventToolChanged, {});
}

QByteArray VyoGraphicsViewBase::getCurrentToolData() const
{
    return BoardToolRecord::encode(m_paintMode, getLineParam(), getTextParam(), getEraserParam());
}

void VyoGraphicsViewBase::setCurrentTool(const QByteArray &ba)
{
    const std::optional<BoardToolRecord> decoded = BoardToolRecord::decode(ba);
    // Half a record would set the mode with another board's defaults.
    if (!decoded) {
        qWarning() << "setCurrentTool: tool record of" << ba.size() << "bytes is too short for its mode; ignored";
        return;
    }
    const BoardToolRecord &tool = *decoded;
    m_paintMode = tool.mode;
    if (tool.line)
        setLineParam(*tool.line, true);
    else if (tool.text)
        setTextParam(*tool.text);
    else if (tool.eraser)
        setEraserParam(*tool.eraser);
}

void VyoGraphicsViewBase::setLineParam(const LineParam &param, bool updateDrawCursor)
{
    if (param == m_lineParam)
        return;
    if (updateDrawCursor) {
        m_cursors.setDraw(getChalkCursor(param.lineWidth(), param.lineColor()));
        if (m_paintMode == PaintModeDraw)
            m_cursors.showForMode(viewport(), m_paintMode, getHasAuthority());
    }
    m_lineParam = param;
    reportToolChange();
}

void VyoGraphicsViewBase::setTextParam(const TextParam &param)
{
    if (param == m_textParam)
        return;
    m_textParam = param;
    reportToolChange();
}

void VyoGraphicsViewBase::setEraserParam(const QSizeF &size)
{
    const QPointer<VyoController> controller = m_scene ? m_scene->getController() : nullptr;
    if (!controller)
        return;
    const QSizeF current = controller->getEraserParam();
    if (qFuzzyCompare(size.width(), current.width()) && qFuzzyCompare(size.height(), current.height()))
        return;
    if (controller->setEraserParam(size))
        reportToolChange();
}

QSizeF VyoGraphicsViewBase::getEraserParam() const
{
    const QPointer<VyoController> controller = m_scene ? m_scene->getController() : nullptr;
    return controller ? controller->getEraserParam() : QSizeF();
}

void VyoGraphicsViewBase::clearOperation()
{
    if (m_inputMngr)
        m_inputMngr->focusOut();
    if (m_viewControl)
        m_viewControl->clearOperation();
}

// ---- content commands ----

void VyoGraphicsViewBase::clearAll(bool isSendData)
{
    if (m_scene)
        m_scene->clearAll(isSendData);
    m_realTimePicture.markStale();
    if (m_viewControl)
        m_viewControl->reset();
    if (getCurrentPageIndex() > 0)
        turnToPage(0, false, false);
    if (m_interfaceMngr)
        if (VyoMix *mix = m_interfaceMngr->getMixMngr())
            mix->trackEvent(VyoEventClearAll, {});
}

void VyoGraphicsViewBase::slotSelectAll()
{
    if (m_paintMode == PaintModeView || !m_viewControl)
        return;
    if (getHasAuthority())
        m_viewControl->selectAll();
    if (m_viewControl->getSelectedItems().isEmpty())
        return;
    if (m_paintMode == PaintModeErase)
        clearOperation();
    // Selected outside the select tools, the handles stay hidden.
    if (m_paintMode != PaintModeSelect && m_paintMode != PaintModeSelectSecond)
        m_viewControl->setSelectionHidden(true);
}

void VyoGraphicsViewBase::setTextPromt(const QString &prompt)
{
    if (m_inputMngr)
        m_inputMngr->setTextPrompt(prompt);
}

void VyoGraphicsViewBase::closeSelectionMenus()
{
    if (m_viewControl)
        m_viewControl->closeMenuPopups();
}

BoardTextEditor *VyoGraphicsViewBase::textEditorOf(const VyoXUuid &itemId) const
{
    return m_inputMngr ? m_inputMngr->editorOf(itemId) : nullptr;
}

void VyoGraphicsViewBase::attachItemView(BaseItemData &item)
{
    if (ItemViewBase *view = item.getItemView())
        view->setGraphicsView(this);
}

void VyoGraphicsViewBase::warnLimit(LimitWarning limit)
{
    // By LimitWarning's order.
    using Hook = void (VyoPainter::*)();
    static const Hook kHooks[] = {&VyoPainter::warningPixmapTask, &VyoPainter::warningTaskGrade,
                                  &VyoPainter::warningAudio, &VyoPainter::warningVedio};
    (this->*kHooks[int(limit)])();
}

// ---- pages ----

void VyoGraphicsViewBase::turnToPage(double page, bool asCommand, bool force)
{
    if ((!force && !canTurnPage()) || !m_turnPageHandler || !std::isfinite(page))
        return;
    page = BoardPageTurns::clamp(page, getMinTurnPage(), getMaxTurnPage(), m_turnPageHandler->visiblePages());
    if (!asCommand) {
        m_turnPageHandler->turnToPage(page, false);
        return;
    }
    const QPointer<VyoController> controller = m_scene ? m_scene->getController() : nullptr;
    if (!controller)
        return;
    if (m_syncTurnPage)
        page -= m_behindPage;
    BoardPageTurns::sendTurn(*controller, page);
    emit currentPainterPageChange(page);
}

void VyoGraphicsViewBase::turnLiveBy(double pages)
{
    if (m_turnPageHandler)
        m_turnPageHandler->setRealTimeFlag(1);
    turnToPage(getCurrentTargetPageIndex() + pages, true, false);
}

void VyoGraphicsViewBase::turnByWindows(double windows)
{
    if (m_pages.height() <= 0 || !m_turnPageHandler)
        return;
    turnToPage(getCurrentTargetPageIndex() + windows * m_turnPageHandler->visiblePages(), true, false);
}

void VyoGraphicsViewBase::wheelEvent(QWheelEvent *event)
{
    if (!canTurnPage())
        return;
    if (m_pages.count() <= 1) {
        event->ignore();
        return;
    }
    turnLiveBy(BoardPageTurns::wheelPages(*event));
}

void VyoGraphicsViewBase::wheelNotch(int angle)
{
    const QPointF centre = QRectF(rect()).center();
    QWheelEvent wheel(centre, mapToGlobal(centre.toPoint()), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                      Qt::ScrollEnd, false);
    wheelEvent(&wheel);
}

void VyoGraphicsViewBase::slotKnobLeft()
{
    if (!canTurnPage()) {
        qInfo() << "limit student scroll Blackboard";
        return;
    }
    turnLiveBy(0.1);
}

void VyoGraphicsViewBase::slotKnobRight()
{
    if (canTurnPage())
        turnLiveBy(-0.1);
}

void VyoGraphicsViewBase::setBehindPage(double pages)
{
    const double old = m_behindPage;
    m_behindPage = pages;
    turnToPage(getCurrentTargetPageIndex() + (pages - old), false, false);
}

void VyoGraphicsViewBase::changeTotalPageCount(int width, int height, int pageNum)
{
    qInfo() << "changeTotalPageCount" << getName() << false << width << height << pageNum;
    if (!BoardPageLayout::accepts(width, height, pageNum) || !m_turnPageHandler)
        return;
    m_pages.set(width, height, pageNum);
    m_turnPageHandler->setPageSize(width, height, pageNum);
}

void VyoGraphicsViewBase::changePreviewTotalPageNum(int count)
{
    if (!BoardPageLayout::acceptsCount(count) || !m_turnPageHandler)
        return;
    m_pages.setCount(count);
    m_turnPageHandler->setPageCount(count);
}

// ---- viewport and zoom ----

void VyoGraphicsViewBase::resizeEvent(QResizeEvent *event)
{
    m_realTimePicture.markStale();
    QPixmapCache::clear();
    QGraphicsView::resizeEvent(event);
    if (m_resizeMode == 1) {
        if (m_viewControl)
            m_viewControl->followViewChange(true);
        return;
    }
    fitToWidget(event->size());
}

void VyoGraphicsViewBase::scrollContentsBy(int dx, int dy)
{
    m_realTimePicture.markStale();
    QGraphicsView::scrollContentsBy(dx, dy);
}

void VyoGraphicsViewBase::paintEvent(QPaintEvent *event)
{
    if (!paintLiveLayer(event))
        QGraphicsView::paintEvent(event);
    if (!m_paintedOnce) {
        m_paintedOnce = true;
        m_realTimePicture.markStale();
    }
    emit imgUpdate();
    if (m_display)
        return;
    QPainter painter(viewport());
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QBrush background = viewport()->autoFillBackground() ? viewport()->palette().brush(viewport()->backgroundRole())
                                                               : QBrush(Qt::transparent);
    painter.fillRect(event->rect(), background);
}

// While only the pen's strokes change, the picture paints them over the
// board beneath: on a crowded board that spares walking and painting every
// item under the pen again at each sample. The picture has one pixel per
// logical pixel, so a scaled screen paints the items themselves: a scaled
// copy of the picture would show its steps.
bool VyoGraphicsViewBase::paintLiveLayer(QPaintEvent *event)
{
    if (!m_display || !m_liveLayer.isActive() || !qFuzzyCompare(viewport()->devicePixelRatioF(), 1.0))
        return false;
    return m_liveLayer.show(viewport(), getRealTimeImage(), event->region());
}

void VyoGraphicsViewBase::setIsDisplay(bool display)
{
    if (m_display == display)
        return;
    m_display = display;
    m_realTimePicture.markStale();
}

void VyoGraphicsViewBase::noteSceneChanged(const QList<QRectF> &sceneRects)
{
    // Antialiased edges reach two pixels past what the items report, as in
    // the view's own repaints.
    const QRect view = viewport()->rect();
    QRect area;
    for (const QRectF &rect : sceneRects)
        area |= mapFromScene(rect).boundingRect().adjusted(-2, -2, 2, 2) & view;
    m_liveLayer.noteChanged(sceneRects);
    m_realTimePicture.markChanged(area);
}

QImage VyoGraphicsViewBase::getRealTimeImage()
{
    // Widgets render on their own thread only: the others read what it made.
    if (QThread::currentThread() != thread() || !m_paintedOnce)
        return m_realTimePicture.newest();
    std::optional<BoardRealTimePicture::Frame> frame =
        m_realTimePicture.nextFrame(size(), viewport()->rect() == rect(), m_liveLayer);
    if (!frame)
        return m_realTimePicture.newest();
    if (frame->byLiveLayer) {
        m_liveLayer.paint(frame->picture, frame->area, viewportTransform(), viewport());
    } else {
        QPainter painter(&frame->picture);
        const QRect target = frame->area.isNull() ? frame->picture.rect() : frame->area;
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(target, QColor(0, 0, 0, 0));
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        render(&painter, QRectF(target), frame->area.isNull() ? viewport()->rect() : frame->area, Qt::KeepAspectRatio);
    }
    m_realTimePicture.store(frame->picture, frame->area);
    return frame->picture;
}

bool VyoGraphicsViewBase::repaintsInPlace() const
{
    return m_realTimePicture.newest().size() == size() && viewport()->rect() == rect();
}

void VyoGraphicsViewBase::fitToWidget(const QSize &size)
{
    if (const std::optional<QTransform> turned = m_zoom.fit(transform(), m_rotateAngle, sceneRect(), size)) {
        setTransform(*turned);
    } else {
        resetTransform();
        scale(m_zoom.xScale(), m_zoom.yScale());
    }
    emit matrixChanged();
    setProgressBarGeometry();
    if (m_viewControl)
        m_viewControl->followViewChange(false);
    qInfo() << "resizeEvent" << m_zoom.xScale() << m_zoom.yScale();
}

void VyoGraphicsViewBase::setRatio(double ratio)
{
    if (m_resizeMode != 1 || !m_zoom.setRatio(ratio))
        return;
    resetTransform();
    scale(ratio, ratio);
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
    emit matrixChanged();
}

void VyoGraphicsViewBase::resetRatio()
{
    if (m_resizeMode != 0)
        return;
    m_zoom.stretch(sceneRect(), size());
    resetTransform();
    scale(m_zoom.xScale(), m_zoom.yScale());
    qInfo() << "resetRatio" << m_zoom.xScale() << m_zoom.yScale();
    emit matrixChanged();
}

void VyoGraphicsViewBase::setVisibleSceneRect(const QRectF &rect, bool valid)
{
    const QPointF a = mapToScene(rect.topLeft().toPoint());
    const QPointF b = mapToScene(QPointF(rect.width(), rect.height()).toPoint());
    m_zoom.storeArea(QRectF(a.x(), a.y(), b.x(), b.y()), valid);
    if (m_viewControl)
        m_viewControl->followViewChange(false);
}

void VyoGraphicsViewBase::setAuthority(bool authority)
{
    qInfo() << "black baord current auth" << authority << getName();
    m_hasAuthority = authority;
    if (!authority) {
        viewport()->unsetCursor();
        if (!m_isLeader && m_viewControl)
            m_viewControl->clearSelection();
    }
    setCanTurnPage(authority);
}

void VyoGraphicsViewBase::setIsLeader(bool leader)
{
    m_isLeader = leader;
    if (m_viewControl)
        m_viewControl->setIsLeader(leader);
}

void VyoGraphicsViewBase::setFileInfo(const MoleFileInfo &info, bool send)
{
    if (send)
        m_document.sendFileInfo(info, getName());
    m_fileInfo = info;
}

void VyoGraphicsViewBase::setEraserIconSvg(const QString &idleFile, const QString &activeFile)
{
    if (m_scene && m_scene->getController())
        m_scene->getController()->setEraserIconSvg(idleFile, activeFile);
}

void VyoGraphicsViewBase::setInterfaceMngr(VyoInterfaceMngr *manager)
{
    // The manager held already stays: deleting it first would leave the
    // board holding a freed one.
    if (!manager || manager == m_interfaceMngr)
        return;
    delete m_interfaceMngr.data();
    m_interfaceMngr = manager;
}

QRectF VyoGraphicsViewBase::getVisibleSceneRect() const
{
    if (m_resizeMode != 1)
        return m_zoom.storedArea(sceneRect());
    const double stripTop = m_scene ? m_scene->sceneRect().top() : 0.0;
    return m_zoom.zoomedArea(size(), stripTop + getCurrentPageIndex() * m_pages.height());
}

// ---- export, skins ----

bool VyoGraphicsViewBase::savePngFileAndSkin(const QString &path)
{
    const QPixmap skinPixmap = m_skin.picture();
    if (skinPixmap.isNull())
        return false;
    QTransform turn;
    turn.rotate(getSkinImageAngle(), Qt::ZAxis);
    return savePngFile(path, skinPixmap.transformed(turn, Qt::FastTransformation));
}

// ---- pointer input ----

QPointF VyoGraphicsViewBase::transPtFromGesture2Scene(const VyoXGesturePoint &point) const
{
    const QPointF global = point.globalPos();
    const QPoint whole = global.toPoint();
    const QPointF fraction = global - QPointF(whole);
    const QPointF base = mapToScene(viewport()->mapFromGlobal(whole));
    const QPointF first = mapToScene(viewport()->mapFromGlobal(QPoint(100, 100)));
    const QPointF second = mapToScene(viewport()->mapFromGlobal(QPoint(200, 200)));
    return base + QPointF(fraction.x() * (second.x() - first.x()) / 100.0,
                          fraction.y() * (second.y() - first.y()) / 100.0);
}

Qt::KeyboardModifiers VyoGraphicsViewBase::queryModifiers() const
{
    return m_modifierSource ? m_modifierSource() : QGuiApplication::queryKeyboardModifiers();
}

bool VyoGraphicsViewBase::isOutDrawingArea(const QPointF &scenePoint) const
{
    return !m_scene || !m_scene->sceneRect().contains(scenePoint);
}

bool VyoGraphicsViewBase::isEditingText() const
{
    return m_inputMngr && m_inputMngr->isEditingText();
}

bool VyoGraphicsViewBase::hasOperate(const QPoint &globalPoint)
{
    if (!m_viewControl)
        return false;
    return m_viewControl->isOnControls(mapToScene(viewport()->mapFromGlobal(globalPoint)));
}

void VyoGraphicsViewBase::drawGeometry(const VyoXGesturePoint &gesturePoint)
{
    VyoXGesturePoint point = gesturePoint;
    if (!getHasAuthority() || !m_pointerRoute->place(point))
        return;
    updateCursor(point);
    if (point.status() == VyoXGesturePoint::Start) {
        if (m_inputMngr)
            m_inputMngr->finishErase(false);
        const Qt::KeyboardModifiers mods = queryModifiers();
        qInfo().noquote() << "mouse press currrent tool is " << int(m_paintMode) << "divcetype: "
                          << int(point.deviceType())
                          << (mods.testFlag(Qt::AltModifier) ? "alt key is pressed;" : "")
                          << (mods.testFlag(Qt::ControlModifier) ? "ctrl key is pressed;" : "") << "authority"
                          << m_hasAuthority << "internal authority " << m_entryComplete << int(point.type());
        if (m_viewControl && m_viewControl->isSelectionHidden() && !hasOperate(point.globalPos().toPoint())) {
            m_pointerRoute->holdUnconfirmed(transPtFromGesture2Scene(point));
            clearSelectedItems();
        }
    }
    if (!m_viewControl || !m_inputMngr)
        return;
    if (point.status() != VyoXGesturePoint::End && isOutDrawingArea(transPtFromGesture2Scene(point)))
        return;
    if (m_viewControl->isSelectionHidden()) {
        const bool onControls = hasOperate(point.globalPos().toPoint());
        m_pointerRoute->followHiddenSelection(point, m_paintMode, m_selectionMode, onControls);
        return;
    }
    if (point.isThin()) {
        drawThin(point);
        return;
    }
    const bool contactErase = m_cursors.isPointerDown() || point.status() == VyoXGesturePoint::End;
    if (point.type() != VyoXGesturePoint::Eraser || !contactErase) {
        routeByMode(point);
        return;
    }
    viewport()->setCursor(Qt::BlankCursor);
    m_pointerRoute->contactErase(point);
}

void VyoGraphicsViewBase::drawThin(const VyoXGesturePoint &point)
{
    const VyoXGesturePoint drawn =
        m_pointerRoute->isHolding() ? m_pointerRoute->heldPenPoint(point, transPtFromGesture2Scene(point)) : point;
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

void VyoGraphicsViewBase::runLiveInput(const std::function<void()> &input)
{
    m_liveLayer.setInputRunning(true);
    input();
    m_liveLayer.setInputRunning(false);
    m_liveLayer.checkItems(m_scene->items().size());
}

void VyoGraphicsViewBase::startLiveStroke(const VyoXGesturePoint &point)
{
    // A first stroke lies over the board's current picture; one more of
    // another finger joins those still drawn.
    if (m_inputMngr->runningStrokeCount() == 0) {
        if (m_paintedOnce && repaintsInPlace())
            m_liveLayer.begin(getRealTimeImage(), m_scene->items().size());
        else
            m_liveLayer.end();
    }
    runLiveInput([&] {
        m_inputMngr->mousePressDraw(point);
        if (!m_liveLayer.isActive())
            return;
        m_liveLayer.join(m_inputMngr->strokeView(point.id()), m_scene->items());
    });
}

void VyoGraphicsViewBase::routeByMode(const VyoXGesturePoint &point)
{
    if (m_paintMode != PaintModeDraw)
        m_inputMngr->routeByMode(point, m_paintMode);
    else if (point.type() == VyoXGesturePoint::Draw)
        drawThin(point);
    if (point.status() == VyoXGesturePoint::End)
        m_pointerRoute->endHold();
}

void VyoGraphicsViewBase::updateCursor(const VyoXGesturePoint &point)
{
    std::optional<QCursor> cursor = m_cursors.beforeScenePoint(point, m_paintMode, getHasAuthority());
    if (!cursor) {
        const QPointF p = transPtFromGesture2Scene(point);
        cursor = m_cursors.atScenePoint(point, p, m_paintMode, isEditingText(),
                                        {viewport(), m_viewControl, m_scene, m_inputMngr});
    }
    if (cursor)
        viewport()->setCursor(*cursor);
}

// ---- widget events ----

void VyoGraphicsViewBase::mousePressEvent(QMouseEvent *event)
{
    const QPointF p = mapToScene(event->pos());
    const QPointer<VyoTextEdit> editor = m_inputMngr ? m_inputMngr->getTextEdit() : nullptr;
    if (editor && editor->isEditingAt(p))
        return;
    const bool onEditor = editor && editor->containsScenePoint(p);
    if (!onEditor)
        setFocus(Qt::MouseFocusReason);
    const bool viewMode = !onEditor && m_paintMode == PaintModeView;
    if (viewMode && event->button() == Qt::LeftButton) {
        if (const QPointer<VyoDataMngr> store = m_document.store())
            store->playMediaAt(p);
    }
    QGraphicsView::mousePressEvent(event);
    settleMouseEvent(event, !viewMode);
}

void VyoGraphicsViewBase::mouseMoveEvent(QMouseEvent *event)
{
    QGraphicsView::mouseMoveEvent(event);
    settleMouseEvent(event, m_paintMode != PaintModeView);
}

void VyoGraphicsViewBase::mouseReleaseEvent(QMouseEvent *event)
{
    const bool viewMode = m_paintMode == PaintModeView;
    // The release of a multi-finger touch does not reach the items.
    const bool multiTouch = !viewMode && VyoTouch::instance()->deviceType() == VyoTouch::TouchScreen
                            && VyoTouch::instance()->getLastMaxTouchCount() >= 2;
    if (!multiTouch)
        QGraphicsView::mouseReleaseEvent(event);
    settleMouseEvent(event, !viewMode);
}

void VyoGraphicsViewBase::settleMouseEvent(QMouseEvent *event, bool keep) const
{
    if (keep)
        event->accept();
    else if (testAttribute(Qt::WA_TransparentForMouseEvents))
        event->ignore();
}

void VyoGraphicsViewBase::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (m_paintMode == PaintModeView) {
        event->accept();
        return;
    }
    if (!m_inputMngr || !m_inputMngr->mouseDoubleClick(event))
        QGraphicsView::mouseDoubleClickEvent(event);
}

void VyoGraphicsViewBase::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)
        slotDeleteSelected();
    else if (!isEditingText() && event->matches(QKeySequence::Copy))
        slotCopy();
    else if (!isEditingText() && event->matches(QKeySequence::Paste))
        slotPaste();
    if (m_viewControl)
        m_viewControl->keyPressEvent(event);
    QGraphicsView::keyPressEvent(event);
}

void VyoGraphicsViewBase::keyReleaseEvent(QKeyEvent *event)
{
    if (m_viewControl)
        m_viewControl->keyReleaseEvent(event);
    QGraphicsView::keyReleaseEvent(event);
}

void VyoGraphicsViewBase::focusInEvent(QFocusEvent *event)
{
    QGraphicsView::focusInEvent(event);
    m_cursors.showForMode(viewport(), m_paintMode, getHasAuthority());
}

void VyoGraphicsViewBase::focusOutEvent(QFocusEvent *event)
{
    clearOperation();
    update();
    QGraphicsView::focusOutEvent(event);
    m_cursors.showForMode(viewport(), m_paintMode, getHasAuthority());
}

bool VyoGraphicsViewBase::viewportEvent(QEvent *event)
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
        QPaintEvent grown(paint->rect().marginsAdded(QMargins(1, 1, 1, 1)));
        return QGraphicsView::viewportEvent(&grown);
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
    return QGraphicsView::viewportEvent(event);
}

void VyoGraphicsViewBase::prepareKineticScroll(QScrollPrepareEvent *event)
{
    const QTransform matrix = transform();
    event->setViewportSize(matrix.mapRect(getVisibleSceneRect()).size());
    const int pageHeight = getPageHeight();
    const int turnWidth = m_turnPageHandler ? m_turnPageHandler->getPageWidth() : 0;
    const int turnHeight = m_turnPageHandler ? m_turnPageHandler->getPageHeight() : 0;
    event->setContentPosRange(
        matrix.mapRect(QRectF(0, getMinTurnPage() * pageHeight, turnWidth, turnHeight * getMaxTurnPage())));
    event->setContentPos(matrix.map(sceneRect().topLeft()));
    event->accept();
}

void VyoGraphicsViewBase::turnByScroll(QScrollEvent *event)
{
    clearSelectedItems();
    if (!canTurnPage() || !m_turnPageHandler)
        return;
    if (const std::optional<double> pages =
            BoardPageTurns::scrollPages(event->contentPos().y(), transform().mapRect(sceneRect())))
        turnLiveBy(*pages);
}

void VyoGraphicsViewBase::answerGesturePrepare(VyoGesturePrepareEvent *event)
{
    const QPoint start = event->startPoint();
    GesturePrepareAnswer::Facts facts;
    facts.authority = getHasAuthority();
    facts.canTurnPage = canTurnPage();
    facts.onControls = hasOperate(start);
    facts.thinTouch = VyoTouch::instance()->isThinTouch();
    facts.mode = m_paintMode;
    facts.hasControl = m_viewControl;
    facts.selectionHidden = m_viewControl && m_viewControl->isSelectionHidden();
    facts.startInSelection = m_viewControl && m_viewControl->selectionRect().contains(mapToScene(mapFromGlobal(start)));
    if (GesturePrepareAnswer::answer(*event, facts))
        clearSelectedItems();
}

void VyoGraphicsViewBase::processGestureEvent(QGestureEvent *event)
{
    if (auto *draw = qobject_cast<VyoPainterMouseGesture *>(event->gesture(VyoGesture::type(VyoGesture::PainterMouse))))
        startDrawByGesture(draw);
    if (auto *erase = qobject_cast<VyoPainterEraserGesture *>(event->gesture(VyoGesture::type(VyoGesture::PainterEraser)))) {
        clearSelectedItems();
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

void VyoGraphicsViewBase::startEraseByGesture(VyoPainterEraserGesture *gesture)
{
    const QVector<VyoXGesturePoint> points = gesture->genData(viewport());
    for (const VyoXGesturePoint &point : points)
        drawGeometry(point);
}

void VyoGraphicsViewBase::startMultiWritting(VyoMultiWrittingGesture *gesture)
{
    if (!gesture)
        return;
    // Fingers arrive interleaved; the input manager tells them apart by id.
    const QVector<VyoXGesturePoint> points = gesture->getData();
    for (const VyoXGesturePoint &point : points)
        drawGeometry(point);
}

bool VyoGraphicsViewBase::handleBoxSelectGesture(VyoTwoFingerBoxSelectGesture *gesture)
{
    const QPointF corner1 = mapToScene(mapFromGlobal(gesture->globalPoint1()));
    const QPointF corner2 = mapToScene(mapFromGlobal(gesture->globalPoint2()));
    switch (m_twoFingerSelect->follow(*gesture, corner1, corner2)) {
    case TwoFingerBoxSelect::Outcome::ClearSelection:
        clearSelectedItems();
        m_viewControl->hideHandles(false);
        return true;
    case TwoFingerBoxSelect::Outcome::EndHandling:
        return false;
    default:
        return true;
    }
}

bool VyoGraphicsViewBase::eventFilter(QObject *watched, QEvent *event)
{
    VyoPainterEraserGesture *erase = m_eraserProxy.gestureOf(watched, event);
    if (erase && getHasAuthority()) {
        startEraseByGesture(erase);
        return true;
    }
    return QGraphicsView::eventFilter(watched, event);
}

void VyoGraphicsViewBase::startDrawByGesture(VyoPainterMouseGesture *gesture)
{
    // A copy: a point may end the gesture's queue.
    const QVector<VyoXGesturePoint> points = gesture->genData(false);
    for (const VyoXGesturePoint &point : points)
        drawGeometry(point);
}

} // namespace VyoPainterBase
