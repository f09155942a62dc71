/*
 * Shows one scene as a canvas view with a transparent drawing board stacked over it, and ties both
 * to the application's signal hub and to the episode store. The constructor builds the view, the
 * board and the grab thread; createScene_new then makes the canvas once from the stored scene, and
 * the public canvas calls that test m_pScene do nothing before that. Requests come in as direct
 * calls or hub signals, are looked up in the store where source data is needed, and go on to the
 * canvas. Canvas events travel back to the hub with this scene's index or id added. Suspending and
 * resuming share a list of the channels whose media was playing.
 */
#include "CSceneShowItemWidget.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelMediaFace.h"
#include "studiodesk/sceneshow/graphicspart/grabImageWorker.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsRectItem.h"
#include "studiodesk/sceneshow/graphicspart/VyoGraphicsScene.h"
#include "studiodesk/sceneshow/SceneChannelRestorer.h"
#include "studiodesk/SourceType.h"
#include "studiodesk/SupportedFileType.h"

#include "QCustomToolTip.h"
#include "SettingsDataManager.h"

#include "VyoPainterBase/VyoGraphicsViewBase.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDebug>
#include <QGraphicsView>
#include <QHash>
#include <QPainter>
#include <QResizeEvent>

#include <utility>

namespace {

// The crop tool tip sits this far above or below the point it names.
const int kCSceneShowItemWidgetTipAbove = 48;
const int kCSceneShowItemWidgetTipBelow = 22;
const int kTipDisplayMs = 60000;
// Smaller landscape views keep their last layout.
const int kMinLandscapeWidth = 224;
const int kMinLandscapeHeight = 137;

QString itemFlagText(bool flag)
{
    return flag ? QStringLiteral("true") : QStringLiteral("false");
}

// Picks the path a source takes to the canvas: documents go through showDocumentPage with a page
// number, the other types through showOtherSource.
bool isDocumentSource(const SourceData &source)
{
    return source.type == SourceType::SinglePageDocument || source.type == SourceType::MultiPageDocument;
}

// What an automatic recording holds back and starts itself.
bool isAutoRecordMediaSource(const SourceData &source)
{
    // Either field is enough: a source counts as media when its own type says so or when its file
    // type does, so an audio file held under another source type is still included.
    return source.type == SourceType::Video || source.type == SourceType::Audio
        || source.fileType == SupportedFileType::Audio || source.fileType == SupportedFileType::Video;
}

} // namespace

CSceneShowItemWidget::CSceneShowItemWidget(QWidget *parent, const QSize &drawingSize)
    : QWidget(parent)
{
    connectHubBeforeView();
    setObjectName(QStringLiteral("SceneShowItemWidget"));
    // The selector names this object, so the grey background applies here and is not inherited by
    // the view and the board, which are child widgets. The object name has to be set first because
    // it is read into the selector.
    setStyleSheet(QStringLiteral("QWidget#%1{background:#F4F4F4;}").arg(objectName()));
    if (parent)
        resize(parent->width(), parent->height());
    setContentsMargins(0, 0, 0, 0);

    m_pGraphicsView = new QGraphicsView(this);
    m_pGraphicsView->setObjectName(QStringLiteral("sceneCanvasView"));
    const int parentWidth = parent ? parent->width() : width();
    const int parentHeight = parent ? parent->height() : height();
    // In portrait the view is a 9:16 column of the full height. The height is divided as an
    // integer before the multiplication, so a parent 720 high gives 45 * 9 = 405, and one 725 high
    // gives 405 as well. resizeAllElements uses the same order of operations, which keeps the two
    // widths equal.
    if (SettingsDataManager::Instance()->isViewPortrait())
        m_pGraphicsView->resize(int(parentHeight / 16 * 9.0), parentHeight);
    else
        m_pGraphicsView->resize(parentWidth, parentHeight);
    m_pGraphicsView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pGraphicsView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pGraphicsView->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pGraphicsView->setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    m_pGraphicsView->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    m_pGraphicsView->setFrameShape(QFrame::NoFrame);
    m_pGraphicsView->setStyleSheet(
        QStringLiteral("padding:0px;border:none;border-radius:0px;background-color:#353535;"));

    connectHubMedia();
    createGraffitiView();
    initPainterPictureQueue(drawingSize);

    // The worker is created without a parent because Qt refuses to move an object that has one to
    // another thread. Nothing here deletes it directly: the thread's finished signal, wired below,
    // triggers deleteLater when the destructor stops the thread.
    m_pGrabImageWorker = new grabImageWorker;
    m_pGrabImageWorker->moveToThread(&m_grabImageThread);
    connect(&m_grabImageThread, &QThread::finished, m_pGrabImageWorker, &QObject::deleteLater);
    // A grab makes a round trip: the canvas asks through sig_sendGrabImage, the worker's slot runs
    // in its own thread, and the worker's signal leads to slot_sendPainterImage back in this
    // widget's thread. The board is a widget, so its picture has to be taken there and not in the
    // worker.
    connect(this, &CSceneShowItemWidget::sig_sendGrabImage, m_pGrabImageWorker, &grabImageWorker::slot_sendBrushImage);
    connect(m_pGrabImageWorker, &grabImageWorker::signal_sendBrushImage, this,
            &CSceneShowItemWidget::slot_sendPainterImage);
    m_grabImageThread.start(QThread::InheritPriority);

    connectHubModel();
}

CSceneShowItemWidget::~CSceneShowItemWidget()
{
    // Cuts the connections from this object's signals to its own slots first, so that nothing
    // emitted during the teardown runs a slot on a half-destroyed page.
    disconnect(this, nullptr, this, nullptr);
    // The canvas outlives this body (a child): its refresh thread reads no
    // more drawing layer from here, and a tick reading it now ends before
    // the layer goes.
    if (m_pScene) {
        disconnect(m_pScene, nullptr, this, nullptr);
        m_pScene->stopRefreshTimer();
    }
    // The thread object is a member and is destroyed right after this body. Destroying a QThread
    // that still runs aborts the program, so quit ends its event loop and wait blocks until the
    // thread has really finished.
    m_grabImageThread.quit();
    m_grabImageThread.wait();
}

void CSceneShowItemWidget::createGraffitiView()
{
    // The board is a child of this widget and a sibling of the canvas view, not a child of the
    // view. Its page starts as 1280 by 720 in one page, the landscape size that resizeAllElements
    // sets again later.
    auto *board = new VyoPainterBase::VyoGraphicsViewBase(this, 1280.0, 720.0, 1, 0, true, 0);
    m_pGraffitiView = board;
    // Mouse events pass through the board to the canvas view beneath it, so channel areas can
    // still be clicked while the board covers them.
    board->setAttribute(Qt::WA_TransparentForMouseEvents);
    board->setStyleSheet(QStringLiteral("background:transparent; border:0px; border-radius:0px;"));
    board->setContentsMargins(0, 0, 0, 0);
    board->setVisible(true);
    board->setIsDisplay(true);
    board->setTextPromt(tr("Input text"));
    // No class behind a studio: a tapped audio item plays here.
    board->setInClassRoom(false);
    // Puts the board over the canvas view, so strokes are seen on top of the scene.
    board->raise();
    const QPoint hotSpot = SceneDrawingLayer::kPenCursorHotSpot;
    board->setCursorDraw(QCursor(QPixmap(SceneDrawingLayer::penCursorPath()), hotSpot.x(), hotSpot.y()));
    board->setCursorText(QCursor(Qt::IBeamCursor));
    board->setCursorMove(QCursor(Qt::PointingHandCursor));
    board->setCursorSelect(QCursor(Qt::PointingHandCursor));
    // The board keeps the file aside before its next save; the presenter
    // hears why the scene's drawing is missing or incomplete.
    connect(board, &VyoPainterBase::VyoPainter::loadEdbRefused, this, [] {
        emit BridgeConnector::getInstance()->signal_showTipMsg(
            tr("This scene's drawing could not be read whole. Its file is kept and will not be overwritten."));
    });
}

VyoPainterBase::VyoGraphicsViewBase *CSceneShowItemWidget::getPainter() const
{
    return m_pGraffitiView.data();
}

void CSceneShowItemWidget::initPainterPictureQueue(const QSize &drawingSize)
{
    m_drawingLayer.seed(drawingSize);
}

// Writes the board's current picture into the drawing layer. The canvas and grabSceneImage read
// that copy through newest and do not have to touch the board.
void CSceneShowItemWidget::slot_sendPainterImage()
{
    m_drawingLayer.grab(m_pGraffitiView.data());
}

// Connected directly to the canvas, so it runs in whatever thread the canvas emits from. It must
// therefore stay limited to m_drawingLayer and not reach for the board or another widget.
void CSceneShowItemWidget::slot_getPainterImage(QImage &image)
{
    m_drawingLayer.newest(image);
}

// Takes the picture from the board itself instead of the last grab, so strokes made since that
// grab are included. The image is left as it was when the board no longer exists.
void CSceneShowItemWidget::slot_directGetPainterImage(QImage &image)
{
    if (m_pGraffitiView)
        image = m_pGraffitiView->getRealTimeImage();
}

// Saves under the id createScene_new loaded, the same id the drawing was read with, so a board
// cannot be written to another scene's drawing.
void CSceneShowItemWidget::savePainterInfo()
{
    SceneDrawingLayer::save(m_pGraffitiView.data(), m_strLoadedSceneId);
}

// Makes Qt choose the cursor shape again while the pointer rests over this page. A leave and an
// enter are simulated and the pointer is shifted by one pixel, which produces a real mouse move.
// The leave also passes through leaveEvent, so the hover marks of the canvas are cleared. A page
// that is not under the pointer does nothing.
void CSceneShowItemWidget::refreshCursor()
{
    if (!m_pGraffitiView || !rect().contains(mapFromGlobal(QCursor::pos())))
        return;
    QEvent leave(QEvent::Leave);
    // sendEvent delivers at once and does not take ownership, which is why the events can live on
    // the stack. A posted event would have to be allocated on the heap.
    QCoreApplication::sendEvent(this, &leave);
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(this, &enter);
    QCursor::setPos(QCursor::pos() + QPoint(1, 0));
}

// Removes the strokes through the board's own select-all and delete. Both run in draw mode, and
// the mode found at the start is put back afterwards, so the presenter keeps the tool that was in
// use.
void CSceneShowItemWidget::emptyBoard()
{
    if (!m_pGraffitiView)
        return;
    const VyoPainterBase::PaintMode mode = m_pGraffitiView->getCurrentPaintMode();
    if (mode != VyoPainterBase::PaintModeDraw)
        m_pGraffitiView->setCurrentPaintMode(VyoPainterBase::PaintModeDraw);
    m_pGraffitiView->slotSelectAll();
    m_pGraffitiView->slotDeleteSelected();
    m_pGraffitiView->setCurrentPaintMode(mode);
}

// Cursor refresh, orientation change and crop tool tip.
void CSceneShowItemWidget::connectHubBeforeView()
{
    BridgeConnector *hub = BridgeConnector::getInstance();
    // Passing this as the receiver ends the connection when the page is destroyed. The hub is a
    // shared instance that can outlive a page, so handlers without that tie could be called on a
    // dead object.
    connect(hub, &BridgeConnector::signalNotifyCursor, this, &CSceneShowItemWidget::refreshCursor);
    connect(hub, &BridgeConnector::signalChannelTransitionOver, this,
            &CSceneShowItemWidget::slot_channelTransitionOver);
    connect(hub, &BridgeConnector::signalViewOrientationChanged, this,
            &CSceneShowItemWidget::onViewOrientationChanged);
    connect(hub, &BridgeConnector::signalShowAirplayClipTooltip, this, &CSceneShowItemWidget::showCropToolTip);
}

// Hub rows 4 to 7: media requests reach every view; only the channel that
// shows the named source reacts.
void CSceneShowItemWidget::connectHubMedia()
{
    BridgeConnector *hub = BridgeConnector::getInstance();
    // The first number is not used by these handlers. The canvas gets the channel index together
    // with the source id, and the test for m_pScene covers requests that arrive before
    // createScene_new has run.
    connect(hub, &BridgeConnector::signalChannelAVSourceSlider, this,
            [this](int, int channelIndex, QString sourceId, int value) {
                if (m_pScene)
                    m_pScene->seekChannelMedia(channelIndex, sourceId, value);
            });
    connect(hub, &BridgeConnector::signalChannelAVPlayOrPause, this,
            [this](int, int channelIndex, QString sourceId, bool play) {
                if (m_pScene)
                    m_pScene->playOrPauseChannelMedia(channelIndex, sourceId, play);
            });
    connect(hub, &BridgeConnector::signalAVSourceChanged, this,
            [this](int, int channelIndex, QString sourceId, QString speed, int volume, bool loop) {
                if (m_pScene)
                    m_pScene->setChannelMediaPlayParams(channelIndex, sourceId, speed, volume, loop, false);
            });
    connect(hub, &BridgeConnector::signalRemoveScreen, this,
            [this](QScreen *) { qInfo() << "AAAAA---BridgeConnector::signalRemoveScreen---m_rcView:" << m_rcView; });
}

// Hub rows 8 to 11: this scene's drawing cleared; camera records of the
// loaded scene go to the model.
void CSceneShowItemWidget::connectHubModel()
{
    BridgeConnector *hub = BridgeConnector::getInstance();
    // The clear request is broadcast with a scene id, and this comparison is what keeps the
    // drawings of other scenes. The source and page changes below emit the same signal, so their
    // clearing comes back in through here.
    connect(hub, &BridgeConnector::signalNeedClearCurrentPainter, this, [this](QString sceneID) {
        if (sceneID == m_strSceneId)
            emptyBoard();
    });
    // These camera signals name a channel and a source but no scene, so the loaded scene's id is
    // filled in. It is read when the signal arrives, not when the connection is made, so
    // connecting before a scene is loaded is fine.
    connect(hub, &BridgeConnector::signalRemoveCameraV3DConfigSet, this, [this](QString channelId, QString sourceId) {
        EpisodeInfoManager::getInstance()->setSourceVirtual3dID(m_strLoadedSceneId, channelId, sourceId, QString());
    });
    connect(hub, &BridgeConnector::signalUpdateCameraShapeConfigSet, this,
            [this](QString channelId, QString sourceId, bool bCircle) {
                EpisodeInfoManager::getInstance()->setSourceCircle(m_strLoadedSceneId, channelId, sourceId, bCircle);
            });
    connect(hub, &BridgeConnector::signalUpdateMainCameraVisibleConfig, this, [this](bool bVisible) {
        EpisodeInfoManager::getInstance()->setMainCameraVisible(m_strLoadedSceneId, bVisible);
    });
}

// The canvas reports by channel and does not say which scene it belongs to; these relays add the
// scene index or the loaded scene's id before the hub hears of it. The index is read at the time
// of the emit, so a later change of m_iSceneIndex needs no new connections.
void CSceneShowItemWidget::connectCanvasRelays()
{
    using OcuviGraphics::VyoGraphicsScene;
    BridgeConnector *hub = BridgeConnector::getInstance();
    // First leg of the grab round trip: the canvas's request is passed on as this widget's own
    // signal, which the constructor has already connected to the worker.
    connect(m_pScene, &VyoGraphicsScene::sig_sendPainterImage, this, &CSceneShowItemWidget::sig_sendGrabImage);
    // The connection has to be direct because the picture comes back through a reference. A queued
    // call would return to the canvas before the image was filled in.
    connect(m_pScene, &VyoGraphicsScene::sig_getPainterImage, this, &CSceneShowItemWidget::slot_getPainterImage,
            Qt::DirectConnection);
    connect(m_pScene, &VyoGraphicsScene::sig_selectedChannelItemChangedByClickItem, this,
            &CSceneShowItemWidget::onCanvasChannelClicked);
    connect(m_pScene, &VyoGraphicsScene::sig_updateChannelItemRect, this,
            &CSceneShowItemWidget::sig_updateChannelItemRect);
    // The image is handed on by reference, so it is valid during the emit; a slot that needs it
    // longer has to keep its own QImage.
    connect(m_pScene, &VyoGraphicsScene::sig_updatePptSourceThumbnail, this,
            [this, hub](int channel, QString sourceId, QImage &img, int page) {
                emit hub->signalUpdatePptSourceThumbnail(m_iSceneIndex, channel, sourceId, img, page);
            });
    connect(m_pScene, &VyoGraphicsScene::sig_updateMediaPlaySliderValue, this,
            [this, hub](int channel, QString sourceId, int value) {
                emit hub->signalUpdateMediaPlaySliderValue(m_iSceneIndex, channel, sourceId, value);
            });
    connect(m_pScene, &VyoGraphicsScene::sig_updateMediaSourceDuration, this,
            [this, hub](int channel, QString sourceId, int duration) {
                emit hub->signalUpdateMediaSourceDuration(m_iSceneIndex, channel, sourceId, duration);
            });
    connect(m_pScene, &VyoGraphicsScene::sig_updateSourceItemThumbnail, this,
            [this, hub](int channel, QString sourceId, QImage &img) {
                emit hub->signalUpdateSourceItemThumbnail(m_iSceneIndex, channel, sourceId, img);
            });
    connect(m_pScene, &VyoGraphicsScene::sig_notifyMediaSourceStopped, this,
            [this, hub](int channel, QString sourceId) {
                emit hub->signalNotifyMediaSourceStopped(m_iSceneIndex, channel, sourceId);
            });
    connect(m_pScene, &VyoGraphicsScene::sig_pptPageChangedByClick, this,
            [this, hub](int channel, QString sourceId, int page) {
                emit hub->signalPptPageChangedByClick(m_iSceneIndex, channel, sourceId, page);
            });
    connect(m_pScene, &VyoGraphicsScene::sig_currentSceneShowImage, this,
            &CSceneShowItemWidget::sig_currentSceneShowImage);
    connect(m_pScene, &VyoGraphicsScene::sig_notifyPageChangedByHandle, this,
            &CSceneShowItemWidget::slot_notifyPageChangedByHandle);
    connect(m_pScene, &VyoGraphicsScene::sig_updateSceneThumbnail, this,
            &CSceneShowItemWidget::onCanvasSceneThumbnail);
    connect(m_pScene, &VyoGraphicsScene::sig_trackChannelOperation, this,
            [this, hub](int channel, int channelType, QString operate) {
                emit hub->signalTrackChannelOperation(m_iSceneIndex, channel, channelType, operate);
            });
    // This signal identifies its channel by id instead of by index, so the scene goes out as an id
    // too. The pause and play relay below follows the same pattern.
    connect(m_pScene, &VyoGraphicsScene::sig_trackChannelSourceOperate, this,
            [this, hub](QString channelId, QString sourceType, QString operate) {
                emit hub->signalTrackSourceOperation(m_strLoadedSceneId, channelId, sourceType, operate, QString());
            });
    connect(m_pScene, &VyoGraphicsScene::sig_notifyPauseOrPlayByChannel, this,
            [this, hub](QString channelId, QString sourceId, bool bPlay) {
                emit hub->signalPauseOrPlayByChannel(m_strLoadedSceneId, channelId, sourceId, bPlay);
            });
}

// A click on the channel that is already current announces nothing. The index is stored before the
// two signals go out, so a slot that calls back into this page finds the new selection and a
// repeated report stops at the first test.
void CSceneShowItemWidget::onCanvasChannelClicked(int iIndex)
{
    if (iIndex == m_iCurrentChannelIndex)
        return;
    m_iCurrentChannelIndex = iIndex;
    emit sig_selectedChannelItemChangedByClickItem(iIndex);
    emit BridgeConnector::getInstance()->signalChannelItemSelected(m_iSceneIndex, m_iCurrentChannelIndex);
}

void CSceneShowItemWidget::onCanvasSceneThumbnail(QImage &img)
{
    qInfo() << "SSSSS---emit BridgeConnector::getInstance()->signalUpdateSceneThumbnail:" << m_strLoadedSceneId;
    QString sceneId = m_strLoadedSceneId;
    emit BridgeConnector::getInstance()->signalUpdateSceneThumbnail(sceneId, img);
}

// Turns this page whichever scene the signal names: the id is logged and not compared. The two hub
// signals enclose the layout change, so listeners know while it runs that new sizes come from a
// turn. Passing true to resizeAllElements makes the channel areas take the store's turned
// rectangles.
void CSceneShowItemWidget::onViewOrientationChanged(const QString &sceneID, bool bPortrait)
{
    qInfo() << "AAAAA---signalViewOrientationChanged--sceneID:" << sceneID << "--bPortrait:" << bPortrait;
    // The board keeps its strokes: turning back shows them where they were.
    BridgeConnector *hub = BridgeConnector::getInstance();
    emit hub->siganlSetCurrentViewTypeChangedForV3Dset(true);
    resizeAllElements(bPortrait, true);
    emit hub->siganlSetCurrentViewTypeChangedForV3Dset(false);
}

void CSceneShowItemWidget::showCropToolTip(bool bShow, bool bCurClip, bool bTopDirection, const QPoint &pt)
{
    if (!bShow) {
        QCustomToolTip::hideText();
        return;
    }
    // The text names what a click would do, not the present state: a picture that is already
    // cropped offers to disable the crop.
    const QString text = bCurClip ? tr("Disable crop") : tr("Enable crop");
    const QPoint global = mapToGlobal(pt);
    qInfo() << "AAAAA---signalShowAirplayClipTooltip:" << pt << "--pos:" << global;
    QCustomToolTip::showWidgetToolTip(global, text, nullptr, kTipDisplayMs,
                                      bTopDirection ? QCustomToolTip::Top : QCustomToolTip::Bottom, true, 8, 4, 8, 4,
                                      QColor(QStringLiteral("#FFFFFF")), QColor(QStringLiteral("#1F1F22")), 0.9, 13,
                                      6);
    // The tip is placed after it has been shown because its width depends on the text. It is
    // centred on the point and shifted by the view's left margin, which is non-zero in portrait.
    // With a global point of (500, 300), a tip 80 wide and no margin, it lands at (460, 252) above
    // or (460, 322) below.
    QCustomToolTip *tip = QCustomToolTip::instance();
    const int y = bTopDirection ? global.y() - kCSceneShowItemWidgetTipAbove : global.y() + kCSceneShowItemWidgetTipBelow;
    tip->move(global.x() - tip->width() / 2 + m_iViewOffsetX, y);
}

// Builds the canvas from the stored scene and starts it. It works once per page: a later call
// returns at once and its scene data is ignored. The order runs from wiring to content to start,
// so the captures and the refresh begin when the channels, stickers and drawing are in place.
void CSceneShowItemWidget::createScene_new(SceneData scene)
{
    if (m_pScene)
        return;
    m_pScene = new OcuviGraphics::VyoGraphicsScene(this);
    // The relays are connected before initScene and the restoring of channels, so signals the
    // canvas emits during those steps already reach the hub.
    connectCanvasRelays();
    // The size is read before the scene is attached and then given to the viewport again, so the
    // drawing surface fills the whole view.
    const QSize viewSize = m_pGraphicsView->size();
    m_pGraphicsView->setScene(m_pScene);
    m_pGraphicsView->viewport()->resize(viewSize);
    m_pScene->initScene(scene.sceneId);

    m_iCurrentChannelIndex = scene.channelSel;
    m_listChannelData = scene.channels;
    // From here on the store lookups for camera records, page turns and saved drawings use this
    // id. The recording calls and the clear request use m_strSceneId instead, which is a separate
    // member.
    m_strLoadedSceneId = scene.sceneId;
    bool needCapture = false;
    // The list position is passed on as the channel's index, so the areas must be restored in
    // stored order for later calls by index to hit the right channel.
    for (int index = 0; index < m_listChannelData.size(); ++index)
        restoreChannelItem(index, m_listChannelData.at(index), needCapture);
    m_pStickerKeeper = std::make_unique<SceneStickerKeeper>(m_pScene, m_strLoadedSceneId);
    m_pStickerKeeper->restore(scene.staticStickers);
    // Connected after the restore, so putting the stored stickers back is not reported as a change
    // by the presenter. The keeper must also exist by then, because the handler uses it without a
    // test.
    connect(m_pScene, &OcuviGraphics::VyoGraphicsScene::sig_staticStickersChanged, this,
            [this]() { m_pStickerKeeper->stickersChanged(); });
    m_pScene->createWatermarkItem();
    m_pScene->createBenchmarkLines();
    SceneDrawingLayer::load(m_pGraffitiView.data(), m_strLoadedSceneId);

    m_pScene->startAllSourceCaptures();
    m_pScene->startRefreshTimer();
    // The selection comes last because the index refers to items that the loop above has created.
    m_pScene->selectChannelItem(m_iCurrentChannelIndex);
}

void CSceneShowItemWidget::restoreChannelItem(int index, const ChannelData &channel, bool &needCapture)
{
    SceneChannelRestorer(m_pScene, m_strLoadedSceneId).restore(index, channel, needCapture);
}

void CSceneShowItemWidget::addStaticSticker(const QString &path)
{
    if (m_pStickerKeeper)
        m_pStickerKeeper->place(path);
}

// Returns -1 while there is no canvas, so a caller has to test for that before using the id.
int CSceneShowItemWidget::getSceneEngineId() const
{
    return m_pScene ? m_pScene->getSceneFilterID() : -1;
}

// Composes the page as it is seen: canvas first, drawing above it, and transparency wherever
// neither reaches. A missing canvas picture or drawing is skipped, and the output is replaced in
// either case.
void CSceneShowItemWidget::grabSceneImage(QImage &out) const
{
    QImage layer;
    m_drawingLayer.newest(layer);
    QImage scene;
    if (m_pScene)
        m_pScene->getCurrentImage(scene);
    QImage picture(size(), QImage::Format_RGBA8888);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRect area = m_pGraphicsView ? m_pGraphicsView->geometry() : QRect(QPoint(0, 0), size());
    if (!scene.isNull())
        painter.drawImage(area.topLeft(), scene.scaled(area.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // The drawing is fitted into the whole widget with its proportions kept, then placed at the
    // view's corner. In a widget of 1600 by 900 a drawing of 720 by 1280 becomes 506 by 900, about
    // the 504 wide portrait column it belongs over.
    if (!layer.isNull())
        painter.drawImage(area.topLeft(), layer.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    painter.end();
    out = picture;
}

// The counterpart of suspendScene. The refresh flag is put back first, the captures run before the
// refresh starts to show them, and the pause is lifted last. The held channels are resumed after
// that, so they do not start on a canvas that is still paused.
void CSceneShowItemWidget::resumeScene()
{
    if (m_pScene) {
        m_pScene->keepRefreshThreadOnStop(false);
        m_pScene->startAllSourceCaptures();
        m_pScene->openMirrorAudio();
        m_pScene->reapplyAllCameraV3DSets();
        m_pScene->saveAllAVProgress();
        m_pScene->startRefreshTimer();
        m_pScene->pauseScene(false);
    }
    resumeHeldMedia();
    // A graphics scene counts itself active after a WindowActivate event. It is sent by hand
    // because returning to a page inside the same window does not bring one from the window
    // system.
    if (m_pGraffitiView && m_pGraffitiView->scene()) {
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(m_pGraffitiView->scene(), &activate);
    }
}

// Stops the scene while another one is shown. The channels that play have to be noted before the
// media is stopped, since afterwards the canvas could no longer tell which ones to resume.
void CSceneShowItemWidget::suspendScene()
{
    if (!m_pScene)
        return;
    m_pScene->keepRefreshThreadOnStop(true);
    holdPlayingMedia();
    m_pScene->stopMediaWhenSwitchScene(true);
    m_pScene->stopAllSourceCaptures();
    m_pScene->pauseScene(true);
}

void CSceneShowItemWidget::saveMediaPositions()
{
    if (!m_pScene)
        return;
    // items() also returns stickers, the watermark and guide lines. The cast gives null for items
    // of another type, so the positions are taken from channel areas alone.
    for (QGraphicsItem *item : m_pScene->items()) {
        if (auto *channel = qgraphicsitem_cast<vyoGraphicsRectItem *>(item))
            channel->mediaFace().savePosition();
    }
}

void CSceneShowItemWidget::releaseScene()
{
    if (m_pScene)
        m_pScene->releaseScene();
}

void CSceneShowItemWidget::updateFpsAndResolution(int width, int height, int fps)
{
    if (m_pScene)
        m_pScene->updateFpsAndResolution(width, height, fps);
}

// Writes the state to the log and leaves the canvas, the captures and the media as they are.
void CSceneShowItemWidget::handleMacSleepOrWake(bool bSleep)
{
    qInfo().noquote() << "AAAAA--handleMacSleepOrWake:" + itemFlagText(bSleep);
}

// Lays out the view, the canvas items and the board for the widget's present size, for a plain
// resize as well as for a turn. The steps depend on each other: the view gets its geometry, the
// canvas is fitted to the view, and the board then copies the view. Without a canvas nothing is
// laid out and m_rcView stays as it was.
void CSceneShowItemWidget::resizeAllElements(bool portrait, bool orientationChanged)
{
    if (!m_pGraphicsView || !m_pScene)
        return;
    m_iViewOffsetX = 0;
    const QSize viewSize = size();
    if (portrait) {
        qInfo() << "LLLLLX---event->size():" << viewSize;
        // A widget of 1600 by 900 gives a column of 900 / 16 * 9 = 56 * 9 = 504, and a left margin
        // of (1600 - 504) / 2 = 548.
        const int columnWidth = viewSize.height() / 16 * 9;
        m_iViewOffsetX = (viewSize.width() - columnWidth) / 2;
        m_pGraphicsView->setGeometry(m_iViewOffsetX, 0, columnWidth, viewSize.height());
        m_pGraphicsView->viewport()->resize(columnWidth, viewSize.height());
    } else {
        qInfo() << "AAAAA---event->size():" << viewSize;
        // The return comes before m_rcView is updated, so the next accepted size is scaled from
        // the last real layout. A view of exactly 224 by 137 is still laid out; one pixel less in
        // either direction is not.
        if (viewSize.width() < kMinLandscapeWidth || viewSize.height() < kMinLandscapeHeight)
            return;
        m_pGraphicsView->resize(viewSize);
        m_pGraphicsView->viewport()->resize(viewSize);
        m_pGraphicsView->setGeometry(0, 0, viewSize.width(), viewSize.height());
    }
    const QRect viewRect = m_pGraphicsView->rect();
    qInfo() << (portrait ? "LLLLLX--resizeEvent--m_rcView:" : "AAAAA--resizeEvent--m_rcView:") << m_rcView
            << "--rect:" << viewRect << "---event-size:" << viewSize;
    m_pScene->resetSceneRect(viewRect);
    // On the first layout m_rcView is null: there is no earlier size to scale from, and the
    // restored areas are left alone. Later the canvas gets the old and the new rectangle. A turn
    // adds the store's rectangles by channel id, while a plain resize passes an empty set.
    if (!m_rcView.isNull())
        m_pScene->resizeAllItemRect(m_rcView, viewRect, orientationChanged,
                                    orientationChanged ? turnedChannelRects(portrait) : QHash<QString, QRectF>());
    // Kept as the starting size of the next scaling, so it may change only after the items have
    // been adjusted to it.
    m_rcView = viewRect;
    if (!m_pGraffitiView)
        return;
    // The board's page turns with the view: 720 by 1280 in portrait, 1280 by 720 in landscape, one
    // page in both cases.
    if (portrait)
        m_pGraffitiView->changeTotalPageCount(720, 1280, 1);
    else
        m_pGraffitiView->changeTotalPageCount(1280, 720, 1);
    // View and board have the same parent, so the geometry can be copied as it is, including the
    // left margin in portrait. This keeps strokes over the part of the scene they were drawn on.
    m_pGraffitiView->setGeometry(m_pGraphicsView->geometry());
    qInfo() << "ZZZZZ--resizeEvent--m_pGraffitiView:" << m_pGraffitiView->geometry()
            << ", ocuvi view : " << m_pGraphicsView->geometry();
}

// The store turns once, whichever of it, the page and the views hears of
// the new orientation first.
QHash<QString, QRectF> CSceneShowItemWidget::turnedChannelRects(bool portrait) const
{
    EpisodeInfoManager *store = EpisodeInfoManager::getInstance();
    // The store must be in the new orientation before the scene is read from it, otherwise the
    // rectangles of the old orientation would be handed to the canvas.
    store->turnChannelGeometries(portrait);
    SceneData scene;
    QHash<QString, QRectF> rects;
    // With no stored scene the result is empty, which gives the canvas the same argument as a
    // plain resize.
    if (!store->getSceneData(m_strLoadedSceneId, scene))
        return rects;
    for (const ChannelData &channel : qAsConst(scene.channels))
        rects.insert(channel.channelId, channel.geometry);
    // The main camera is kept apart from the channel list and has to be added separately. The test
    // leaves out a scene without one, which would otherwise put an entry under an empty id.
    if (!scene.mainCamera.channelId.isEmpty())
        rects.insert(scene.mainCamera.channelId, scene.mainCamera.geometry);
    return rects;
}

// Passes false for the turn even in portrait: the areas are scaled from the last layout and the
// store's geometry is not touched.
void CSceneShowItemWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    qInfo() << "LLLLLX===resize event ocuured";
    resizeAllElements(SettingsDataManager::Instance()->isViewPortrait(), false);
}

void CSceneShowItemWidget::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (m_pScene)
        m_pScene->clearItemsHover();
}

// Selects index 0 after the add, whereas insertChannelItem selects the index it was given. The
// member and the canvas are set together, so the two agree on the current channel.
void CSceneShowItemWidget::addChannelItemById(const QString &channelId, const ChannelData &channel)
{
    if (!m_pScene)
        return;
    m_pScene->addChannelItemById(channelId, channel.type);
    m_pScene->setChannelItemVisibleById(channelId, channel.visible, false);
    m_iCurrentChannelIndex = 0;
    m_pScene->selectChannelItem(0);
}

void CSceneShowItemWidget::insertChannelItem(int index, const ChannelData &channel)
{
    if (!m_pScene)
        return;
    m_pScene->insertChannelItem(index, channel.type, channel.channelId);
    m_pScene->setChannelItemVisible(index, channel.visible, false);
    m_iCurrentChannelIndex = index;
    m_pScene->selectChannelItem(index);
}

// Selects without announcing anything on the hub. A choice made elsewhere in the program is
// therefore not echoed back; clicks on the canvas are announced by onCanvasChannelClicked.
void CSceneShowItemWidget::selectChannelItem(int index)
{
    if (!m_pScene)
        return;
    m_pScene->selectChannelItem(index);
    m_iCurrentChannelIndex = index;
}

void CSceneShowItemWidget::deleteChannelItem(int index)
{
    if (!m_pScene)
        return;
    m_pScene->deleteChannelItem(index);
    // -1 stands for no selection. Without this reset, a click on the item that takes over the
    // deleted index would look like a repeat and would not be announced.
    if (m_iCurrentChannelIndex == index)
        m_iCurrentChannelIndex = -1;
}

void CSceneShowItemWidget::deleteChannelItemById(const QString &channelId)
{
    if (m_pScene)
        m_pScene->deleteChannelItemById(channelId);
}

void CSceneShowItemWidget::clearChannelItemSource(int index)
{
    if (m_pScene)
        m_pScene->clearChannelItemSource(index);
}

void CSceneShowItemWidget::clearChannelItemSourceById(const QString &channelId)
{
    if (m_pScene)
        m_pScene->clearChannelItemSourceById(channelId);
}

void CSceneShowItemWidget::adjustChannelOrder(int oldIndex, int newIndex)
{
    if (!m_pScene)
        return;
    m_pScene->adjustChannelOrder(oldIndex, newIndex);
    // A move can shift the selected channel even when another one was dragged, so the index is
    // read back from the canvas instead of being worked out here.
    m_iCurrentChannelIndex = m_pScene->getCurChannelIndex();
}

void CSceneShowItemWidget::switchChannelSourceWithAnimation(int index, int type, const QString &sourceId,
                                                            const QString &name)
{
    if (m_pScene)
        m_pScene->switchChannelSourceWithAnimationByIndex(index, sourceId, type, name);
}

void CSceneShowItemWidget::setChannelVisible(int index, bool visible)
{
    if (m_pScene)
        m_pScene->setChannelItemVisible(index, visible, true);
}

void CSceneShowItemWidget::setChannelVisibleById(const QString &channelId, bool visible)
{
    if (m_pScene)
        m_pScene->setChannelItemVisibleById(channelId, visible, true);
}

// Shows one page of a document, with the page counted from 0. The canvas must exist; the callers
// test for it. The page information is set before the source is switched, so the canvas knows the
// page and the page count when the new content arrives.
void CSceneShowItemWidget::showDocumentPage(const QString &channelId, const SourceData &source, int page,
                                            int direction, bool keepDocumentOffset)
{
    m_pScene->setChannelInfo(channelId, true, page, source.pageCount, source.fileType, keepDocumentOffset);
    // A slide show is handed over with its page index and turned by its player, so no page picture
    // is looked up for it.
    if (SceneChannelRestorer::isSlideShow(source.fileType)) {
        m_pScene->switchChannelSourceById(channelId, source.description, page, source.sourceId, direction);
        return;
    }
    // The neighbours stay empty for a single page or a file type without them. Picture numbers
    // start at 1, so page index 2 asks for picture 3 and for the neighbours around 3.
    SceneChannelRestorer::PageNeighbours neighbours;
    if (source.type == SourceType::MultiPageDocument && SceneChannelRestorer::hasPageNeighbours(source.fileType))
        neighbours = SceneChannelRestorer::neighboursOf(source.contentFolder, page + 1, source.pageCount);
    m_pScene->switchChannelSourceWithAnimation(channelId,
                                               SceneChannelRestorer::pagePicture(source.contentFolder, page + 1),
                                               source.type, source.sourceId, direction, neighbours.before,
                                               neighbours.after);
}

// Shows a page chosen from a list, counted from 1; 0 and negative numbers fall back to the first
// page. The drawing belongs to what was shown before, so the clear request goes out before the new
// page is put on the canvas.
void CSceneShowItemWidget::selectDocumentPage(QString sceneId, QString channelId, QString sourceId, int pageNo)
{
    SourceData source;
    if (!m_pScene || !EpisodeInfoManager::getInstance()->getSourceData(sceneId, channelId, sourceId, source))
        return;
    emit BridgeConnector::getInstance()->signalNeedClearCurrentPainter(sceneId);
    if (!isDocumentSource(source))
        return;
    const int page = qMax(pageNo - 1, 0);
    int direction = 0;
    if (!SceneChannelRestorer::isSlideShow(source.fileType)) {
        // Direction 1 marks a turn backwards. After index 4, page number 3 gives index 2 and
        // direction 1, while page number 7 gives index 6 and direction 0. The remembered index
        // belongs to the whole page widget, not to a channel, and slide shows leave it alone.
        direction = page < m_iLastPageIndex ? 1 : 0;
        m_iLastPageIndex = page;
    }
    showDocumentPage(channelId, source, page, direction);
}

void CSceneShowItemWidget::changeChannelSource(QString sceneId, QString channelId, QString sourceId, int direction,
                                               int pageNo)
{
    SourceData source;
    if (!m_pScene || !EpisodeInfoManager::getInstance()->getSourceData(sceneId, channelId, sourceId, source))
        return;
    // Asking for the source that is already there ends here, before the clear request, so the
    // drawing made over it survives a repeated choice.
    if (m_pScene->channelHasSource(channelId, sourceId))
        return;
    BridgeConnector *hub = BridgeConnector::getInstance();
    emit hub->signalNeedClearCurrentPainter(sceneId);
    // The camera settings go in before the switch, so they are in place when the new source is put
    // into the channel.
    m_pScene->updateChannelCameraSettings(channelId, source.camerasettings, source.fileType);
    if (isDocumentSource(source)) {
        // A single page shows page 1; slide shows and paged documents the
        // page asked for, or their stored one.
        const bool slides = SceneChannelRestorer::isSlideShow(source.fileType);
        const bool pagedDocument = source.type == SourceType::MultiPageDocument && !slides;
        // The argument counts from 1 and the result from 0, with -1 meaning that no page was asked
        // for. A request for page 3 gives index 2. With -1 and a stored page of 5 the index is 4,
        // and a stored page of 0 is held at index 0.
        const int page = !(slides || pagedDocument) ? 0 : pageNo != -1 ? pageNo - 1 : qMax(source.currentPage - 1, 0);
        if (pagedDocument)
            m_iLastPageIndex = page;
        showDocumentPage(channelId, source, page, direction);
        // Announced for paged documents, so that page lists can follow; the index is turned back
        // into a number counted from 1.
        if (pagedDocument)
            emit hub->signalNotifyPageSelected(sceneId, channelId, sourceId, page + 1);
        return;
    }
    showOtherSource(channelId, source, direction);
}

// Shows a source that is not a document. What the canvas needs to know about a shared screen or a
// mirrored device is set before the switch, and the playback settings follow after it because they
// are addressed to the source by id.
void CSceneShowItemWidget::showOtherSource(const QString &channelId, const SourceData &source, int direction)
{
    if (source.type == SourceType::SharedScreen || source.type == SourceType::SharedWindow)
        m_pScene->setChannelShareScreenInfo(channelId, source.shareInfo);
    if (source.type == SourceType::AirPlayMirror || source.type == SourceType::AndroidMirror)
        m_pScene->setChannelSourceKind(channelId, source.mirrorKind);
    // Clears the document state of the channel, which may have shown a page before: no document,
    // page 0 of 0.
    m_pScene->setChannelInfo(channelId, false, 0, 0, source.fileType, false);
    m_pScene->switchChannelSourceWithAnimation(channelId, source.description, source.type, source.sourceId, direction,
                                               QString(), QString());
    if (source.type != SourceType::Video && source.type != SourceType::Audio)
        return;
    const AvSettings &play = source.avsettings;
    m_pScene->applyMediaAVSettings(channelId, source.sourceId, play.speed, play.volumn, play.loopPlay);
    // The stored position is handed over as pending, so the media can continue from where it was
    // left instead of from its beginning.
    m_pScene->setPendingMediaPosition(channelId, source.sourceId, source.mediaPosition);
}

// When a channel's transition ends, shows its source if it has exactly one and the canvas does not
// hold it yet. With none, or with several to choose from, the channel is left as it is. Signals
// for other scenes are dropped by the id test.
void CSceneShowItemWidget::slot_channelTransitionOver(QString sceneId, QString channelId)
{
    qInfo().noquote() << "AAAAA--slot_channelTransitionOver--sceneId:" + sceneId + "--channelId:" + channelId;
    if (sceneId != m_strLoadedSceneId)
        return;
    ChannelData channel;
    if (!EpisodeInfoManager::getInstance()->getChannelData(sceneId, channelId, channel)
        || channel.sources.size() != 1)
        return;
    const SourceData source = channel.sources.first();
    if (!m_pScene || m_pScene->channelHasSource(channelId, source.sourceId))
        return;
    if (!isDocumentSource(source)) {
        showOtherSource(channelId, source, 0);
        return;
    }
    // The document opens at its first page, so the next choice from a list is compared with index
    // 0 and counts as a forward turn.
    if (source.type == SourceType::MultiPageDocument && !SceneChannelRestorer::isSlideShow(source.fileType))
        m_iLastPageIndex = 0;
    showDocumentPage(channelId, source, 0, 0);
}

// Slide shows turn in their player; the other documents show the page
// picture here. Pages outside the document are neither stored nor announced.
void CSceneShowItemWidget::slot_notifyPageChangedByHandle(QString strChannelID, QString strSourceID, int pageIndex,
                                                          int iDirection)
{
    SourceData source;
    // The result is kept rather than returned on, because an unknown source still leads to a clear
    // request. Later it decides both whether a page is shown and whether the turn is stored.
    const bool known =
        EpisodeInfoManager::getInstance()->getSourceData(m_strLoadedSceneId, strChannelID, strSourceID, source);
    const int pageNo = pageIndex + 1;
    BridgeConnector *hub = BridgeConnector::getInstance();
    if (m_pScene) {
        emit hub->signalNeedClearCurrentPainter(m_strLoadedSceneId);
        if (known && isDocumentSource(source) && !SceneChannelRestorer::isSlideShow(source.fileType)) {
            // The next page chosen from a list turns from here.
            m_iLastPageIndex = pageIndex;
            // The last argument keeps the document's offset, so a reader who turns by the handle
            // stays at the same place on the page. A page chosen from a list does not ask for
            // that.
            showDocumentPage(strChannelID, source, pageIndex, iDirection, true);
        }
    }
    // The index counts from 0 and the number from 1. In a document of 5 pages, index 4 becomes
    // page 5 and is kept, while index 5 becomes page 6 and index -1 becomes page 0; both are
    // refused.
    if (!known || pageNo < 1 || pageNo > source.pageCount) {
        qInfo() << "page turn outside the document not kept:" << strSourceID << pageNo;
        return;
    }
    // The store is written when the number differs from the one it holds, but the page is
    // announced either way, so lists that lag behind are still brought up to date.
    if (pageNo != source.currentPage)
        EpisodeInfoManager::getInstance()->setSourceCurrentPage(m_strLoadedSceneId, strChannelID, strSourceID,
                                                                pageNo);
    emit hub->signalNotifyPageSelected(m_strLoadedSceneId, strChannelID, strSourceID, pageNo);
}

// Pauses the media and leaves the captures and the refresh running, unlike suspendScene. The
// channels are noted first and wait in the same list until resumeHeldMedia takes them.
void CSceneShowItemWidget::pauseMediaForClipPage()
{
    if (!m_pScene)
        return;
    holdPlayingMedia();
    m_pScene->stopMediaWhenSwitchScene(false);
}

// A pause on top of a pause the studio made keeps the earlier channels too.
void CSceneShowItemWidget::holdPlayingMedia()
{
    // Channels are added and not replaced. If one is held for the clip page and the scene is then
    // suspended, the canvas no longer reports it as playing, yet it must stay in the list to be
    // resumed. The contains test keeps it from being entered twice. The callers make sure the
    // canvas exists.
    for (const QString &channelId : m_pScene->playingMediaChannels()) {
        if (!m_pausedMediaChannels.contains(channelId))
            m_pausedMediaChannels << channelId;
    }
}

void CSceneShowItemWidget::resumeHeldMedia()
{
    // The list is emptied before the media is resumed, so a second call finds nothing to start. It
    // is emptied without a canvas too, which keeps old channels from being resumed later.
    const QStringList channels = std::exchange(m_pausedMediaChannels, QStringList());
    if (m_pScene)
        m_pScene->resumeMediaOfChannels(channels);
}

void CSceneShowItemWidget::stopMediaWhenSwitchScene(bool bSwitchingAway)
{
    if (m_pScene)
        m_pScene->stopMediaWhenSwitchScene(bSwitchingAway);
}

// Tests whether a state could be applied, without changing the store or the canvas, so a recording
// can find out before it commits to a step. The area has to exist on the canvas as well as in the
// store.
bool CSceneShowItemWidget::canApplyCurrentSceneChannelState(const CurrentSceneAutoRecordToken &token,
                                                            const CurrentSceneRuntimeChannelState &state) const
{
    int sceneIndex = -1;
    int channelIndex = -1;
    EpisodeInfoManager *model = EpisodeInfoManager::getInstance();
    if (!m_pScene || m_strSceneId.isEmpty() || state.channelId.isEmpty() || !m_pScene->hasChannelItemById(state.channelId)
        || !model->verifyBaseData(m_strSceneId, sceneIndex, state.channelId, channelIndex))
        return false;
    // A hidden area or one without a source needs no media, so the checks on the source are
    // skipped.
    if (!state.visible || state.sourceId.isEmpty())
        return true;
    SourceData source;
    if (!model->getSourceData(m_strSceneId, state.channelId, state.sourceId, source))
        return false;
    return m_pScene->isCurrentSceneMediaRequestValid(token, state.channelId, state.sourceId,
                                                     isAutoRecordMediaSource(source));
}

// The model first, then the canvas: the item is shown once it has been
// handed its source or page, and completes the pending state last.
bool CSceneShowItemWidget::applyCurrentSceneChannelState(const CurrentSceneAutoRecordToken &token,
                                                         const CurrentSceneRuntimeChannelState &state,
                                                         int documentPageBufferMs)
{
    int sceneIndex = -1;
    int channelIndex = -1;
    EpisodeInfoManager *model = EpisodeInfoManager::getInstance();
    // The store lookup also fills the two indexes used below, so it must succeed before anything
    // is changed.
    if (!m_pScene || m_strSceneId.isEmpty() || state.channelId.isEmpty()
        || !model->verifyBaseData(m_strSceneId, sceneIndex, state.channelId, channelIndex))
        return false;
    if (!state.visible) {
        model->setChannelVisible(sceneIndex, channelIndex, false);
        setChannelVisibleById(state.channelId, false);
        // The segment plays only what it shows: a video playing on in the
        // hidden area would be heard in the recording.
        m_pScene->pauseMediaOfChannel(state.channelId);
        // A hidden area has nothing to load, so the state is reported as applied right here, with
        // an empty source id, instead of waiting for the canvas to confirm it.
        emit BridgeConnector::getInstance()->signalCurrentSceneChannelStateApplied(token, m_strSceneId,
                                                                                   state.channelId, QString());
        return true;
    }
    BridgeConnector *hub = BridgeConnector::getInstance();
    if (state.sourceId.isEmpty()) {
        // A visible area without a source is a valid state: the selection is cleared in the store,
        // the area is shown, and the canvas completes the request through its own call for empty
        // areas.
        model->clearChannelSourceSelByIndex(sceneIndex, channelIndex);
        model->setChannelVisible(sceneIndex, channelIndex, true);
        setChannelVisibleById(state.channelId, true);
        // The area's lists and the tool bar's source bar follow the store.
        emit hub->signalChannelSourcesChanged(m_strSceneId, state.channelId);
        return m_pScene->applyEmptyCurrentSceneChannelState(token, state.channelId);
    }
    SourceData source;
    if (!model->getSourceData(m_strSceneId, state.channelId, state.sourceId, source))
        return false;
    // Page numbers count from 1 and the canvas from 0, so page 3 becomes 2. Without a page the
    // value is -1.
    const int pageIndex = state.pageNum ? *state.pageNum - 1 : -1;
    // The canvas takes the request before the store is written, so a refusal leaves the stored
    // selection, page and visibility as they were.
    if (!m_pScene->applyCurrentSceneChannelState(token, state.channelId, state.sourceId,
                                                 isAutoRecordMediaSource(source), pageIndex, documentPageBufferMs))
        return false;
    model->setChannelSourceSel(m_strSceneId, state.channelId, state.sourceId);
    if (state.pageNum && !model->setSourceCurrentPage(m_strSceneId, state.channelId, state.sourceId, *state.pageNum))
        return false;
    model->setChannelVisible(sceneIndex, channelIndex, true);
    // A source that is already in the area is not loaded again. At most its page is turned, and
    // that is skipped when the wanted picture is already showing. A slide show got its page with
    // the request above and turns in its player.
    if (m_pScene->channelHasSource(state.channelId, state.sourceId)) {
        const bool turnsItself = SceneChannelRestorer::isSlideShow(source.fileType);
        if (state.pageNum && !turnsItself
            && !m_pScene->isChannelShowingSource(state.channelId,
                                                 SceneChannelRestorer::pagePicture(source.contentFolder, *state.pageNum)))
            selectDocumentPage(m_strSceneId, state.channelId, state.sourceId, *state.pageNum);
    } else {
        // The channel holds something else, so the source is switched. Passing -1 when no page is
        // given lets changeChannelSource fall back to the stored page.
        changeChannelSource(m_strSceneId, state.channelId, state.sourceId, 0, state.pageNum ? *state.pageNum : -1);
    }
    setChannelVisibleById(state.channelId, true);
    // Sent after the store holds the new selection, because the lists that react to it read from
    // there.
    emit hub->signalChannelSourcesChanged(m_strSceneId, state.channelId);
    return m_pScene->confirmChannelStateSource(state.channelId);
}

// This and the three calls below pass a recording's media commands to the canvas together with its
// token. Without a canvas they return false, so the recording sees a missing page as a refused
// command.
bool CSceneShowItemWidget::resetCurrentSceneMedia(const CurrentSceneAutoRecordToken &token, const QString &channelId,
                                                  const QString &sourceId)
{
    return m_pScene && m_pScene->resetCurrentSceneMedia(token, channelId, sourceId);
}

bool CSceneShowItemWidget::playCurrentSceneMedia(const CurrentSceneAutoRecordToken &token, const QString &channelId,
                                                 const QString &sourceId)
{
    return m_pScene && m_pScene->playCurrentSceneMedia(token, channelId, sourceId);
}

bool CSceneShowItemWidget::stopCurrentSceneMedia(const CurrentSceneAutoRecordToken &token, const QString &channelId,
                                                 const QString &sourceId)
{
    return m_pScene && m_pScene->stopCurrentSceneMedia(token, channelId, sourceId);
}

bool CSceneShowItemWidget::cancelCurrentSceneMediaSession(const CurrentSceneAutoRecordToken &token,
                                                          const QString &channelId, const QString &sourceId)
{
    return m_pScene && m_pScene->cancelCurrentSceneMediaSession(token, channelId, sourceId);
}
