#pragma once

#include "studiodesk/CameraSettings.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelAutoRecordFace.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelAutoRecordState.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelCameraDevice.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelControlPictures.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelHubLink.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelInItemControls.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelItemDrag.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelItemFrame.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelItemPainter.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelItemState.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelMediaControls.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelMediaFace.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelMediaPlayback.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelPageTurn.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelPictureLook.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelShareWatch.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelSourceSlot.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelSourceSwitch.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelThumbnailFeed.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelToolBarActions.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelViewRects.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/CurrentSceneAutoRecordFlag.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/DocumentPaging.h"
#include "studiodesk/shareScreenInfo.h"
#include "studiodesk/SourceKind.h"
#include "vyoimage/VyoFilterTypes.h"

#include <QGraphicsItem>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSharedPointer>
#include <QSize>
#include <QString>

#include <vector>

class CFileBase;
class CMediaType;
class CustomSliderItem;
class CustomSpeedMenuItem;
class ChannelItemTestAccess;
class CustomVolumeBarItem;
class QThread;

// The canvas item of one channel of a scene: its place among the scene's
// channels, its engine ids, its geometry with anchors and in-item controls,
// and the source object that feeds the channel. The channel's picture itself
// is composed by the image-effects engine from the frames the source sends.
//
// Item coordinates equal scene coordinates: the item stays at the origin and
// its rectangle carries its geometry. Moving or resizing changes the rectangle.
class vyoGraphicsRectItem : public QObject,
                            public QGraphicsItem,
                            public ChannelItemHitArea
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)

public:
    enum { Type = QGraphicsItem::UserType + 1 };

    // Interaction modes set by a press on the item.
    enum InteractionMode {
        Idle = ChannelItemDrag::NoDrag,
        Moving = ChannelItemDrag::MoveDrag,
        Resizing = ChannelItemDrag::ResizeDrag
    };

    // The rectangle, in scene coordinates, becomes the item rectangle unchanged.
    explicit vyoGraphicsRectItem(const QRectF &rect, QGraphicsItem *parent = nullptr);
    // Ends the animation and assist threads first; the sources go last.
    ~vyoGraphicsRectItem() override;

    // The helpers that answer for one aspect of the channel; callers reach
    // them directly.
    // The channel's video or audio: playing, pausing, seeking and leaving a scene.
    ChannelMediaFace &mediaFace() { return m_mediaFace; }
    const ChannelMediaFace &mediaFace() const { return m_mediaFace; }
    // Anchors, edges, controls and hover flags, in item coordinates.
    const ChannelItemFrame &frame() const { return m_frame; }
    // The pointer's drag, the maximised state and the mirror clip; what
    // changes the rectangle goes through the item.
    ChannelItemDrag &drag() { return m_drag; }
    const ChannelItemDrag &drag() const { return m_drag; }
    // The picture parameters, the camera look and the document's display.
    ChannelPictureLook &look() { return m_look; }
    const ChannelPictureLook &look() const { return m_look; }
    // Installing, activating, switching and releasing the channel's sources.
    ChannelSourceSwitch &sourceSwitch() { return m_switch; }
    const ChannelSourceSwitch &sourceSwitch() const { return m_switch; }
    // An automatic recording's channel states and media commands.
    ChannelAutoRecordFace &autoRecord() { return m_autoRecordFace; }
    const ChannelAutoRecordFace &autoRecord() const { return m_autoRecordFace; }

    virtual void resizeItemByAnchor(int anchor, QPointF point)
    {
        carryOut(m_drag.anchorResize(anchor, mapFromScene(point), false));
    }
    // Clears every hover flag, sets those of the area and returns its cursor shape.
    virtual int setHoverArea(int area);
    virtual QRectF getItemRect() const;

    int type() const override { return Type; }
    QRectF boundingRect() const override { return m_frame.bounds(); }
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // Ids and order.
    int getChannelOrder() const { return m_state.channelIndex; }
    // The z value follows: 10 - index up to index 10, the index itself above.
    void setChannelOrder(int index);
    QString getChannelID() const { return m_state.channelId; }
    void setChannelID(const QString &channelId) { m_state.channelId = channelId; }
    void setSceneID(const QString &sceneId) { m_state.sceneId = sceneId; }
    int getChannelFilterID() const { return m_state.filters.channelFilterId(); }
    void setChannelFilterID(int channelFilterId) { m_state.filters.setChannelFilterId(channelFilterId); }
    int getSceneFilterID() const { return m_state.filters.sceneFilterId(); }
    void setSceneFilterID(int sceneFilterId) { m_state.filters.setSceneFilterId(sceneFilterId); }
    QString getSourceID() const { return m_state.sourceId; }
    // The current source is a video or audio file.
    bool isMediaKind() const;
    // Read by the transition thread as well.
    int getChannelType() const { return m_state.channelType; }
    int getSourceKind() const { return m_state.sourceKind; }
    void setChannelInfo(bool isDocument, int currentPage, int pageCount, int fileType, bool keepDocumentOffset);

    // Transition settings: seconds, stored as whole milliseconds; a stored
    // type 0 means no transition (-1).
    void setAnimationSpan(double seconds);
    void setAnimationType(int type) { m_state.animationType = type - 1; }
    int getAnimationType() const { return m_state.animationType; }

    // Output picture size and frame rate; marks the output rectangle stale.
    void setOutputFormat(int fps, int width, int height, bool silent);
    QSize getOutputSize() const { return m_state.outputSize(); }
    void updatePortraitValue(bool portrait);
    bool isPortrait() const { return m_state.portrait; }

    // Selection, hover, activity and visibility as the canvas drives them.
    void setItemSelected(bool select);
    void setItemVisible(bool visible);
    void setItemActive(bool active);
    void clearItemActive();
    void setItemHovered(bool hovered);

    // Sources.
    // Set by the canvas once the item's source is open; read on the refresh thread.
    bool isSourceLoaded() const { return m_state.sourceLoaded; }
    // The channel's current source object, null while it has none; safe to
    // call from the refresh and transition threads.
    QSharedPointer<CFileBase> currentSource() const { return m_sources.current(); }
    // The current source as a video or audio player; null for other kinds.
    CMediaType *currentMedia() const;
    bool hasSourceId(const QString &sourceId) const { return !m_state.sourceId.isEmpty() && m_state.sourceId == sourceId; }
    // What the next source switch reads: the mirroring state of a phone
    // source and the monitor or window of a share source.
    void setMirrorState(const SourceKind &kind) { m_state.mirrorState = kind; }
    void setShareScreenInfo(const shareScreenInfo &info) { m_state.shareInfo = info; }
    // Hands the source's newest picture to the engine; nothing while a
    // switch animation runs. Safe on the refresh thread.
    void sendSingleImage();
    // Fetches a thumbnail from the source when one is wanted and its wait
    // has run down (ChannelThumbnailFeed). True when a thumbnail went out.
    // GUI thread.
    bool sendImgeToThumbnailWidget()
    {
        QImage thumbnail;
        if (!m_thumbnails.fetch(currentSource().data(), this, m_state.switchAnimationRunning, thumbnail))
            return false;
        emit sig_toSendThumbImg(thumbnail);
        return true;
    }
    bool isSwitchAnimationRunning() const { return m_state.switchAnimationRunning; }
    void setScenePaused(bool paused) { m_state.filters.setScenePaused(paused); }
    bool isScenePaused() const { return m_state.filters.isScenePaused(); }
    static QString getAppDirPath();

    bool isCurrentMediaSource(const QString &sourceId) const
    {
        return !sourceId.isEmpty() && sourceId == m_state.sourceId && currentMedia();
    }
    // The idle item shows a picture or document page loaded from that file.
    bool isCurrentSource(const QString &filePath) const;

    // Geometry. The view rectangles are the item rectangle in output-picture
    // pixels; both may be called on the refresh thread.
    QRect getViewRect() { return m_viewRects.viewRect(m_state.orientedOutputSize()); }
    QRect getSourceViewRect(bool whole)
    {
        return m_viewRects.sourceViewRect(m_state.orientedOutputSize(), m_state.sourceSize, whole);
    }
    void markViewRectStale();
    void setItemRect(const QRectF &rect, bool enforceMinimum = false, bool notify = false)
    {
        carryOut(m_drag.setRect(rect, enforceMinimum, notify));
    }
    QRectF itemRect() const;
    // The anchor drag: the item may grow to twice the scene, its centre stays inside.
    void resizeItemByAnchorOverflow(int anchor, QPointF point)
    {
        carryOut(m_drag.anchorResize(anchor, mapFromScene(point), true));
    }
    void updateRectForBenchmark(const QRectF &rect) { carryOut(m_drag.snap(rect)); }
    static QSize fitSizeKeepingAspect(int boundWidth, int boundHeight, int width, int height);

    // Hit test and hover.
    bool handleSceneMouseMove(const QPointF &scenePoint)
    {
        return carryOut(m_drag.sceneHover(m_frame.probe(scenePoint)));
    }
    bool updateCursorShape(const QPointF &scenePoint);

    // The canvas's pointer road (it keeps the current item and calls these
    // before or instead of ordinary event delivery). Scene points.
    // True when a resize began: the canvas handles the press no further.
    bool handleSceneMousePress(const QPointF &scenePoint)
    {
        return carryOut(m_drag.scenePress(scenePoint, m_frame.probe(scenePoint)));
    }
    // True while an anchor resize runs: the anchor followed the point.
    bool dragAnchor(const QPointF &scenePoint) { return carryOut(m_drag.sceneDrag(scenePoint)); }
    // True when a resize ended here.
    bool finishItemMove(const QPointF &) { return carryOut(m_drag.sceneRelease()); }
    // Inside the item rectangle: the arrow cursor is set.
    bool isInsideItemRect(const QPointF &scenePoint);
    void updateHoverState(const QPointF &scenePoint);
    // A click on a control that the canvas caught.
    void handleClickedByScene(const QPointF &scenePoint) { m_toolBar.click(scenePoint, true); }
    // Each sets the cursor of the area under the point too.
    bool isOverProgressSlider(const QPointF &scenePoint) { return hoverAreaAt(scenePoint) == ProgressSlider; }
    bool isOverVolumeBar(const QPointF &scenePoint) { return hoverAreaAt(scenePoint) == VolumeBar; }
    bool isOverSpeedMenu(const QPointF &scenePoint) { return hoverAreaAt(scenePoint) == SpeedMenu; }
    void handleProgressSliderMousePress(const QPointF &p) { routeControl(ProgressSlider, Phase::Press, p); }
    void handleProgressSliderMouseMove(const QPointF &p) { routeControl(ProgressSlider, Phase::Move, p); }
    void handleProgressSliderMouseRelease(const QPointF &p) { routeControl(ProgressSlider, Phase::Release, p); }
    void handleVolumeBarMousePress(const QPointF &p) { routeControl(VolumeBar, Phase::Press, p); }
    void handleVolumeBarMouseMove(const QPointF &p) { routeControl(VolumeBar, Phase::Move, p); }
    void handleVolumeBarMouseRelease(const QPointF &p) { routeControl(VolumeBar, Phase::Release, p); }
    void handleSpeedMenuMousePress(const QPointF &p) { routeControl(SpeedMenu, Phase::Press, p); }
    void handleSpeedMenuMouseMove(const QPointF &p) { routeControl(SpeedMenu, Phase::Move, p); }
    void handleSpeedMenuMouseRelease(const QPointF &p) { routeControl(SpeedMenu, Phase::Release, p); }
    // The speed menu's hover highlight while the pointer rests on it.
    void forwardHoverToSpeedMenu(const QPointF &scenePoint);
    // To the visible canvas and back; the background item stays.
    void toggleMaximized() { carryOut(m_drag.toggleMaximized(m_look.isDocument())); }
    // Ends any maximise; the centre stays inside the canvas.
    void moveItemBy(const QPointF &delta) { carryOut(m_drag.move(delta)); }

    // Button actions and the guard against manual actions during an
    // automatic recording (a trace warning names the refused action).
    bool rejectManualActionDuringAutoRecord(const QString &action)
    {
        return rejectManualChannelAction(m_state.sceneId, m_state.channelId, m_state.sourceId, action);
    }
    // The interface language is traditional Chinese; picks Chinese pictures.
    bool isChineseInterface() const { return m_state.chineseInterface; }

    // Picture parameters and camera look. The picture parameters go to the
    // engine as the basic image filter; once sent they are never taken away
    // by a display change again.
    bool isDefaultImageParams(const _filter6_param &param) const
    {
        return ChannelImageParams::isNeutral(param, m_state.isMirrorCamera());
    }
    void setChannelFilterParasByID(int sceneId, int channelId, ImageFilterType kind, FilterParaType code,
                                   void *value)
    {
        m_state.filters.set(sceneId, channelId, kind, code, value);
    }

    // Sources, playback and paging of the channel's content.
    // A phone mirror joins its scene's selected count and opens its kind's audio.
    void openMirrorAudio();
    // Squares the item to 240 x 240 around its centre, or gives back the size
    // remembered then; true when the rectangle changed. Never on the background.
    bool applyAirplayClip(bool clip)
    {
        const ChannelItemDrag::RectChange change = m_drag.clipSquare(clip);
        carryOut(change);
        return change.changed;
    }
    // The switch routine's category of a source kind; unknown kinds leave it.
    static void getSwitchCategory(int sourceKind, int &category);
    // Where a scene point hits the fitted source picture, in output pixels of
    // the unrotated picture; false (no position) without a view or source size.
    bool mapScenePointToSource(const QPointF &scenePoint, int &x, int &y) const
    {
        return m_toolBar.mapToSource(scenePoint, x, y);
    }
    void setSlideShowSource(bool slideShow);
    int getFileType() const { return m_state.fileType; }
    // Page keys, wheel and clicks: a tall document page scrolls, a slide show
    // turns its pages; only the highlighted item unless forced.
    bool scrollDocumentDown(bool force)
    {
        m_pageTurn.scroll(force, 1);
        return force;
    }
    bool scrollDocumentUp(bool force)
    {
        m_pageTurn.scroll(force, -1);
        return force;
    }
    void turnToNextStep()
    {
        if (m_pageTurn.nextStepIsPlayback())
            m_mediaFace.toggleAsked();
    }
    // A positive delta (wheel up) shows the previous page or scrolls up; 0
    // repeats the last direction of any item.
    void turnDocumentPage(int delta, bool force) { m_pageTurn.wheel(delta, force); }
    // Volume 0-100, the speed as text ("1.5"); deferred values wait for the
    // media's start (applyPendingMediaParams).
    void setMediaPlayParams(const QString &speed, int volume, bool loop, bool defer);
    // Image parameters that follow from the channel and the source.
    void updateImageFileType(int sourceKind, bool reset) { m_look.setFileType(reset ? 0 : fileTypeOfKind(sourceKind)); }
    static int fileTypeOfKind(int sourceKind) { return ChannelImageParams::fileTypeOfKind(sourceKind); }

signals:
    void selectItemChanged(int iChannelIndex);
    void sig_ItemRectChanged(QString strSceneID, int iChannelIndex, QRectF rect);
    void sig_needUpdateSceneThumb();
    void sig_toSendThumbImg(QImage image);
    void sig_currentMouseHoverChannelIndex(int index);
    void sig_startSwitchAnimate(int iTime);
    void sig_needToForceStopAnimation();
    void sig_updatePptSourceThumbnail(int iChannelIndex, QString strSourceID, QImage &img, int iPage);
    void sig_updateMediaPlaySliderValue(int iChannelIndex, QString strSouceID, int iValue);
    void sig_updateMediaSourceDuration(int iChannelIndex, QString strSourceID, int iDuration);
    void sig_updateSourceItemThumbnail(int iChannelIndex, QString strSourceID, QImage &img);
    void sig_notifyMedieSourceStopped(int iChannelIndex, QString strSourceID);
    void sig_pptPageChangedByClick(int iChannelIndex, QString strSourceID, int page);
    void sig_notifyPauseOrPlayByChannel(QString channelID, QString strSourceID, bool bPlay);
    void sig_notifyPageChangedByHandle(QString channelID, QString sourceID, int iPage, int iDirection);
    void sig_trackChannelOperation(int iChannelIndex, int channelType, QString operate);
    void sig_trackChannelSourceOperate(QString channelID, QString sourceType, QString operate);
    void sig_updateShareFilterSource(std::vector<quint64> &vecFilter);
    void sig_notifyItemRectChanged(bool bUpdatethumb);
    // Something the canvas's refresh ticks read of this item has changed:
    // order, visibility, rectangle, output format or source.
    void sig_tickStateChanged();

public slots:
    // Hands a fetched picture to the tiles of the source and the canvas.
    void slot_toSendThumbImg(QImage image);
    void slot_notifyItemRectChanged(bool bUpdatethumb);
    // A page the current or incoming slide show reports.
    void slot_pptPageChangedByClick(int page) { m_switch.slidePageReported(sender(), page); }
    void slot_airplayClipBtnClicked();

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void wheelEvent(QGraphicsSceneWheelEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;

private:
    friend class ::ChannelItemTestAccess;

    void createInItemControls();
    void connectHelpers();
    void updateBoundingRect();
    QRect integerItemRect() const { return itemRect().toRect(); }
    // Every new rectangle makes the cached view rectangle stale.
    void storeItemRect(const QRectF &rect);
    bool isEditable() const { return m_state.isEditable(); }

    // The pointer and the tool bar: each carryOut does what the drag
    // answered, in its order.
    using Phase = ChannelInItemControls::Phase;
    // Sets the hover state and cursor of the area under the point and answers it.
    int hoverAreaAt(const QPointF &scenePoint);
    void routeControl(int area, Phase phase, const QPointF &scenePoint)
    {
        m_controls.route(area, phase, mapFromScene(scenePoint));
    }
    bool carryOut(const ChannelItemDrag::Move &move);
    void carryOut(const ChannelItemDrag::RectChange &change);
    void closePopupsBesides(int area);
    // A click the item's own release caught, at the scene point.
    void clickReleasedAt(const QPointF &scenePoint);
    // The clip and the channel size follow a new rectangle.
    void reapplyDisplay() { m_look.redisplay(m_look.params().record().isClip); }
    void resizeSlideShowToOutput();
    // A document page is out of sight while it changes size, so no
    // stretched page shows.
    void hideForMaximize();
    // announce: the canvas hears of the new rectangle.
    void fillWholeCanvas(bool announce);
    void announceRect(bool updateThumbnail);
    void repaintCanvas();
    ChannelItemPainter::State paintState() const;
    // The current source's status card over the channel's area.
    void paintStatusCard(QPainter *painter) const;

    // Sources first, so that they are released last. Each helper reads the
    // state and the pieces declared before it.
    ChannelSourceSlot m_sources;
    ChannelItemState m_state;
    ChannelViewRects m_viewRects;
    ChannelThumbnailFeed m_thumbnails;
    ChannelMediaPlayback m_playback;
    DocumentPaging m_paging;
    ChannelInItemControls m_controls;
    ChannelControlPictures m_controlPictures;
    ChannelItemPainter m_painter;
    ChannelAutoRecordState m_autoRecord;
    ChannelAutoRecordFace m_autoRecordFace{m_autoRecord, m_state, m_sources, m_playback, *this};
    ChannelPictureLook m_look{m_state, m_sources, m_viewRects, m_paging};
    ChannelPageTurn m_pageTurn{m_paging, m_state, m_sources, m_look};
    ChannelItemDrag m_drag{m_state, m_viewRects, m_paging};
    ChannelCameraDevice m_cameraDevice{m_state, m_sources, m_thumbnails};
    ChannelShareWatch m_shareWatch{m_state, m_sources, m_thumbnails};
    ChannelItemFrame m_frame{m_state, m_viewRects, m_paging, m_shareWatch, m_drag};
    ChannelMediaFace m_mediaFace{m_state, m_sources, m_playback, m_controls};
    ChannelMediaControls m_mediaControls{m_state, m_mediaFace, m_playback, m_controls, m_frame.hover()};
    ChannelSourceSwitch m_switch{{m_state, m_sources, m_paging, m_viewRects, m_thumbnails, m_controls, m_playback,
                                  m_mediaFace, m_autoRecord, m_look, m_cameraDevice, m_shareWatch}};
    ChannelHubLink m_hubLink{m_state, {m_mediaFace, m_pageTurn, m_cameraDevice, m_shareWatch, m_thumbnails}};
    ChannelToolBarActions m_toolBar{m_state,
                                    {m_paging, m_sources, m_viewRects, m_frame, m_drag, m_pageTurn, m_mediaFace,
                                     m_mediaControls, m_playback, m_look, m_cameraDevice, m_shareWatch}};
};
