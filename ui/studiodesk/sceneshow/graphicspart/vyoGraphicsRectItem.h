#pragma once

#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelInItemControls.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelItemDrag.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelItemHitArea.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/vyoGraphicsRectItemPrivate.h"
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

#include <memory>
#include <vector>

class CFileBase;
class ChannelItemTestAccess;
class CMediaType;
struct shareScreenInfo;
struct CurrentSceneAutoRecordToken;
struct SourceKind;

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
    ChannelMediaFace &mediaFace();
    const ChannelMediaFace &mediaFace() const;
    // Anchors, edges, controls and hover flags, in item coordinates.
    const ChannelItemFrame &frame() const;
    // The pointer's drag, the maximised state and the mirror clip; what
    // changes the rectangle goes through the item.
    ChannelItemDrag &drag();
    const ChannelItemDrag &drag() const;
    // The picture parameters, the camera look and the document's display.
    ChannelPictureLook &look();
    const ChannelPictureLook &look() const;
    // Installing, activating, switching and releasing the channel's sources.
    ChannelSourceSwitch &sourceSwitch();
    const ChannelSourceSwitch &sourceSwitch() const;
    // An automatic recording's channel states and media commands; each
    // answers whether the request was taken.
    bool isCurrentSceneMediaRequestValid(const CurrentSceneAutoRecordToken &token, const QString &sourceId,
                                         bool isMedia) const
    {
        return d->m_autoRecordFace.isCurrentSceneMediaRequestValid(token, sourceId, isMedia);
    }
    bool applyCurrentSceneChannelState(const CurrentSceneAutoRecordToken &token, const QString &sourceId,
                                       bool isMedia, int pageIndex, int pageBufferMs)
    {
        return d->m_autoRecordFace.applyCurrentSceneChannelState(token, sourceId, isMedia, pageIndex, pageBufferMs);
    }
    bool confirmChannelStateSource() { return d->m_autoRecordFace.confirmChannelStateSource(); }
    bool cancelCurrentSceneMediaSession(const CurrentSceneAutoRecordToken &token, const QString &sourceId)
    {
        return d->m_autoRecordFace.cancelCurrentSceneMediaSession(token, sourceId);
    }
    bool resetCurrentSceneMedia(const CurrentSceneAutoRecordToken &token, const QString &sourceId)
    {
        return d->m_autoRecordFace.resetCurrentSceneMedia(token, sourceId);
    }
    bool playCurrentSceneMedia(const CurrentSceneAutoRecordToken &token, const QString &sourceId)
    {
        return d->m_autoRecordFace.playCurrentSceneMedia(token, sourceId);
    }
    bool stopCurrentSceneMedia(const CurrentSceneAutoRecordToken &token, const QString &sourceId)
    {
        return d->m_autoRecordFace.stopCurrentSceneMedia(token, sourceId);
    }

    virtual void resizeItemByAnchor(int anchor, QPointF point);
    // Clears every hover flag, sets those of the area and returns its cursor shape.
    virtual int setHoverArea(int area);
    virtual QRectF getItemRect() const;

    int type() const override { return Type; }
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // Ids and order.
    int getChannelOrder() const;
    // The z value follows: 10 - index up to index 10, the index itself above.
    void setChannelOrder(int index);
    QString getChannelID() const;
    void setChannelID(const QString &channelId);
    void setSceneID(const QString &sceneId);
    int getChannelFilterID() const;
    void setChannelFilterID(int channelFilterId);
    int getSceneFilterID() const;
    void setSceneFilterID(int sceneFilterId);
    QString getSourceID() const;
    // The current source is a video or audio file.
    bool isMediaKind() const;
    // Read by the transition thread as well.
    int getChannelType() const;
    int getSourceKind() const;
    void setChannelInfo(bool isDocument, int currentPage, int pageCount, int fileType, bool keepDocumentOffset);

    // Transition settings: seconds, stored as whole milliseconds; a stored
    // type 0 means no transition (-1).
    void setAnimationSpan(double seconds);
    void setAnimationType(int type);
    int getAnimationType() const;

    // Output picture size and frame rate; marks the output rectangle stale.
    void setOutputFormat(int fps, int width, int height, bool silent);
    QSize getOutputSize() const;
    void updatePortraitValue(bool portrait);
    bool isPortrait() const;

    // Selection, hover, activity and visibility as the canvas drives them.
    void setItemSelected(bool select);
    void setItemVisible(bool visible);
    void setItemActive(bool active);
    bool isItemActive() const;
    void clearItemActive();
    void setItemHovered(bool hovered);

    // Sources.
    // Set by the canvas once the item's source is open; read on the refresh thread.
    bool isSourceLoaded() const;
    // The channel's current source object, null while it has none; safe to
    // call from the refresh and transition threads.
    QSharedPointer<CFileBase> currentSource() const;
    // The current source as a video or audio player; null for other kinds.
    CMediaType *currentMedia() const;
    bool hasSourceId(const QString &sourceId) const;
    // What the next source switch reads: the mirroring state of a phone
    // source and the monitor or window of a share source.
    void setMirrorState(const SourceKind &kind);
    void setShareScreenInfo(const shareScreenInfo &info);
    // Hands the source's newest picture to the engine; nothing while a
    // switch animation runs. Safe on the refresh thread.
    void sendSingleImage();
    // Fetches a thumbnail from the source when one is wanted and its wait
    // has run down (ChannelThumbnailFeed). True when a thumbnail went out.
    // GUI thread.
    bool sendImgeToThumbnailWidget();
    bool isSwitchAnimationRunning() const;
    void setScenePaused(bool paused);
    bool isScenePaused() const;
    static QString getAppDirPath();

    bool isCurrentMediaSource(const QString &sourceId) const;
    // The idle item shows a picture or document page loaded from that file.
    bool isCurrentSource(const QString &filePath) const;

    // Geometry. The view rectangles are the item rectangle in output-picture
    // pixels; both may be called on the refresh thread.
    QRect getViewRect();
    QRect getSourceViewRect(bool whole);
    void markViewRectStale();
    void setItemRect(const QRectF &rect, bool enforceMinimum = false, bool notify = false);
    QRectF itemRect() const;
    // The anchor drag: the item may grow to twice the scene, its centre stays inside.
    void resizeItemByAnchorOverflow(int anchor, QPointF point);
    void updateRectForBenchmark(const QRectF &rect);
    static QSize fitSizeKeepingAspect(int boundWidth, int boundHeight, int width, int height);

    // Hit test and hover.
    bool handleSceneMouseMove(const QPointF &scenePoint);
    bool updateCursorShape(const QPointF &scenePoint);

    // The canvas's pointer road (it keeps the current item and calls these
    // before or instead of ordinary event delivery). Scene points.
    // True when a resize began: the canvas handles the press no further.
    bool handleSceneMousePress(const QPointF &scenePoint);
    // True while an anchor resize runs: the anchor followed the point.
    bool dragAnchor(const QPointF &scenePoint);
    // True when a resize ended here.
    bool finishItemMove(const QPointF &);
    // Inside the item rectangle: the arrow cursor is set.
    bool isInsideItemRect(const QPointF &scenePoint);
    void updateHoverState(const QPointF &scenePoint);
    // A click on a control that the canvas caught.
    void handleClickedByScene(const QPointF &scenePoint);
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
    void toggleMaximized();
    // Ends any maximise; the centre stays inside the canvas.
    void moveItemBy(const QPointF &delta);

    // Button actions and the guard against manual actions during an
    // automatic recording (a trace warning names the refused action).
    bool rejectManualActionDuringAutoRecord(const QString &action);
    // The interface language is traditional Chinese; picks Chinese pictures.
    bool isChineseInterface() const;

    // Picture parameters and camera look. The picture parameters go to the
    // engine as the basic image filter; once sent they are never taken away
    // by a display change again.
    bool isDefaultImageParams(const _filter6_param &param) const;
    void setChannelFilterParasByID(int sceneId, int channelId, ImageFilterType kind, FilterParaType code,
                                   void *value);

    // Sources, playback and paging of the channel's content.
    // A phone mirror joins its scene's selected count and opens its kind's audio.
    void openMirrorAudio();
    // Squares the item to 240 x 240 around its centre, or gives back the size
    // remembered then; true when the rectangle changed. Never on the background.
    bool applyAirplayClip(bool clip);
    // The switch routine's category of a source kind; unknown kinds leave it.
    static void getSwitchCategory(int sourceKind, int &category);
    // Where a scene point hits the fitted source picture, in output pixels of
    // the unrotated picture; false (no position) without a view or source size.
    bool mapScenePointToSource(const QPointF &scenePoint, int &x, int &y) const;
    void setSlideShowSource(bool slideShow);
    int getFileType() const;
    // Page keys, wheel and clicks: a tall document page scrolls, a slide show
    // turns its pages; only the highlighted item unless forced.
    bool scrollDocumentDown(bool force);
    bool scrollDocumentUp(bool force);
    void turnToNextStep();
    // A positive delta (wheel up) shows the previous page or scrolls up; 0
    // repeats the last direction of any item.
    void turnDocumentPage(int delta, bool force);
    // Volume 0-100, the speed as text ("1.5"); deferred values wait for the
    // media's start (applyPendingMediaParams).
    void setMediaPlayParams(const QString &speed, int volume, bool loop, bool defer);
    // Image parameters that follow from the channel and the source.
    void updateImageFileType(int sourceKind, bool reset);
    static int fileTypeOfKind(int sourceKind);

    // The channel's own operations; each hands its work to the helper that
    // holds it.
    // Sources: restoring, switching with the channel's transition, a slide
    // show, the main camera's device, capture and clearing.
    void setItemSource(int index, const QString &source, int sourceType, const QString &sourceId,
                       const QString &previousPage, const QString &nextPage)
    {
        d->m_switch.restore(index, source, sourceType, sourceId, previousPage, nextPage);
    }
    void switchItemSourceWithAnimation(const QString &source, int sourceType, const QString &sourceId,
                                       int moveDirection, const QString &previousPage, const QString &nextPage)
    {
        d->m_switch.switchTo(source, sourceType, sourceId, moveDirection, previousPage, nextPage);
    }
    void switchItemSource(const QString &slideShow, int page, const QString &sourceId, int moveDirection)
    {
        d->m_switch.switchToSlideShow(slideShow, page, sourceId, moveDirection);
    }
    void switchCameraChannelSource() { d->m_switch.switchToCamera(); }
    void switchMainCameraState(const QString &sourceId, const QString &device)
    {
        d->m_switch.moveMainCamera(sourceId, device);
    }
    void setSourceLoaded(bool loaded) { d->m_switch.setSourceLoaded(loaded); }
    void startSourceCapture() { d->m_switch.startCapture(); }
    void stopSourceCapture(bool release) { d->m_switch.stopCapture(release); }
    void onItemVisibleChanged(bool visible) { d->m_switch.followVisibility(visible); }
    void clearChannelSources() { d->m_switch.clear(); }
    void closeVideoOrAudioSource() { d->m_switch.closeMedia(); }
    void applyEmptyCurrentSceneChannelState(const CurrentSceneAutoRecordToken &token)
    {
        d->m_switch.applyEmptyState(token);
    }
    bool completeEmptyCurrentSceneChannelState() { return d->m_switch.completeEmptyState(); }
    void checkChannelStateReady() { d->m_switch.checkStateReady(); }

    // Picture parameters, camera look and 3D avatar, document page.
    void setItemFilterProperty(int code, int value) { d->m_look.setProperty(code, value); }
    void refreshImageParams() { d->m_look.refresh(); }
    void fillBackgroundPicture(int fileType) { d->m_look.fillBackground(fileType); }
    void updateImageClipFlag(int channelType) { d->m_look.setClipForChannel(channelType); }
    void updateSourceOutputSize() { d->m_look.updateSourceOutputSize(); }
    void removeChannelImageFilterByID(int sceneId, int channelId, ImageFilterType kind)
    {
        d->m_state.filters.remove(sceneId, channelId, kind);
    }
    void applyCameraSettings(const CameraSettings &settings, bool apply) { d->m_look.applyCameraSettings(settings, apply); }
    void setCameraSettings(const QString &sourceId, const CameraSettings &settings)
    {
        d->m_look.setCameraSettings(sourceId, settings);
    }
    void updateCameraSettings(const CameraSettings &settings, int fileType)
    {
        d->m_look.updateCameraSettings(settings, fileType);
    }
    void replaceCameraSettings(const CameraSettings &settings) { d->m_look.replaceCameraSettings(settings); }
    void reapplyCameraSettings() { d->m_look.reapplyCameraSettings(); }
    void removeAllCameraFilters() const { d->m_look.removeAllCameraFilters(); }
    void restoreCameraV3DSet(const QString &sourceId, const CameraSettings &settings) const
    {
        d->m_look.restoreAvatar(sourceId, settings);
    }
    // The avatar of the stored camera look, for cameras and phone mirrors.
    void reapplyCameraV3DSet() const { d->m_look.reapplyAvatar(); }
    void clearStoredAvatarId() { d->m_look.clearAvatarId(); }
    void clearAvatarBinding() const { d->m_look.clearAvatarBinding(); }
    void setChannelFiltersForPDF(int clipMode, int centerYOffset, bool force)
    {
        d->m_look.showDocument(clipMode, centerYOffset, force);
    }
    void loadAdjacentPdfPage(const QString &picture) { d->m_look.loadAdjacentPage(picture); }
    // True when the document's first page is a long one.
    bool getShowSourceWidthAndHeightRatio() { return d->m_look.measureLongPage(); }
    void updateSourceClipType() { d->m_look.prepareTransitionClip(); }
    void resetDocumentPage(const QString &sourceId) { d->m_look.resetDocumentPage(sourceId); }

    // Media: requests from outside (only for this order and source), the
    // stored position and the parameters waiting for the start.
    void playOrPauseMedia(int index, const QString &sourceId, bool play)
    {
        d->m_mediaFace.playFromOutside(index, sourceId, play);
    }
    void seekMedia(int index, const QString &sourceId, int position)
    {
        d->m_mediaFace.seekFromOutside(index, sourceId, position);
    }
    void setPendingMediaPosition(const QString &channelId, const QString &sourceId, qint64 position)
    {
        d->m_mediaFace.setPendingSeek(channelId, sourceId, position);
    }
    void saveAVProgressConfig() { d->m_mediaFace.savePosition(); }
    void applyPendingMediaParams() { d->m_mediaFace.applyPending(); }

    // Frame, hit test and drag state, in scene points.
    QRectF calcBoundingRect() { return d->m_frame.layOut(); }
    int hitTestArea(const QPointF &scenePoint) const { return d->m_frame.hitArea(scenePoint); }
    bool isOutsideItemParts(const QPointF &scenePoint) const { return d->m_frame.isOutside(scenePoint); }
    int getCurrentAnchor() const { return d->m_drag.currentAnchor(); }
    bool isBeingMoved() const { return d->m_drag.isBeingMoved(); }
    bool isMaximized() const { return d->m_drag.isMaximized(); }
    QRectF getRectBeforeDoubleClickedMaxed() const { return d->m_drag.rectBeforeMaximized(); }
    void resetRectBeforeDoubleClickedMaxed(const QRectF &rect) { d->m_drag.setRectBeforeMaximized(rect); }
    bool isSharedWindowHidden() const { return d->m_shareWatch.isWindowHidden(); }
    // A local camera's settings window (the scene's own for the main camera).
    void openCameraSettingsByButton() { d->m_cameraDevice.openCameraSettings(); }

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
    // The camera's reports, the hub's media, page-key, thumbnail, device and
    // shared-window requests, the transition's end and the media bar's
    // controls. Requests naming another channel or source are dropped by the
    // helper they reach.
    void slot_WebCamError(QString) { d->m_cameraDevice.webCameraFailed(); }
    void slot_WebCamStarted() { d->m_cameraDevice.webCameraStarted(); }
    void slot_MediaPauseOrPlay(QString sourceId, bool play) { d->m_mediaFace.playPauseAsked(sourceId, play); }
    void slot_MediaSlideValueChanged(QString sourceId, int value) { d->m_mediaFace.seekAsked(sourceId, value); }
    void slot_PptPreviousStep(QString, QString, QString sourceId) { d->m_pageTurn.stepSlideShow(sourceId, false); }
    void slot_PptNextStep(QString, QString, QString sourceId) { d->m_pageTurn.stepSlideShow(sourceId, true); }
    void slot_responseToUpKey(QString sourceId) { d->m_hubLink.sourceKey(sourceId, DocumentPaging::PageKey::Up); }
    void slot_responseToDownKey(QString sourceId) { d->m_hubLink.sourceKey(sourceId, DocumentPaging::PageKey::Down); }
    void slot_notifyItemRectChanged(bool bUpdatethumb);
    // Hands a fetched picture to the tiles of the source and the canvas.
    void slot_toSendThumbImg(QImage image);
    void slot_MediaVolumeSlideValueChanged(int value) { d->m_mediaControls.setVolume(value); }
    // The speed in tenths.
    void slot_MediaSpeedSetValueChanged(int value) { d->m_mediaControls.setSpeed(value); }
    void slot_RequestSourceThumb(QString channelId, QString sourceId) { d->m_hubLink.thumbnailAsked(channelId, sourceId); }
    void slot_ResponseSpaceKey(QString channelId) { d->m_hubLink.channelStep(channelId); }
    void slot_ResponseEnterKey(QString channelId) { d->m_hubLink.channelStep(channelId); }
    void slot_ResponseLeftKey(QString channelId) { d->m_hubLink.channelKey(channelId, DocumentPaging::PageKey::Left); }
    void slot_ResponseRightKey(QString channelId) { d->m_hubLink.channelKey(channelId, DocumentPaging::PageKey::Right); }
    void slot_ResponseUpKey(QString channelId) { d->m_hubLink.channelKey(channelId, DocumentPaging::PageKey::Up); }
    void slot_ResponseDownKey(QString channelId) { d->m_hubLink.channelKey(channelId, DocumentPaging::PageKey::Down); }
    void slot_webSocketReconnected() { d->m_cameraDevice.messageLinkBack(); }
    void slot_webCameraNeedRestart(QString sceneId, QString channelId, QString sourceId)
    {
        d->m_cameraDevice.restartRequested(sceneId, channelId, sourceId);
    }
    // A page the current or incoming slide show reports.
    void slot_pptPageChangedByClick(int page);
    void slot_animationFinishedFunc() { d->m_switch.animationFinished(false); }
    // A transition cut short: what waited for it runs now.
    void onForceStopAnimationFinished() { d->m_switch.animationFinished(true); }
    void slot_windowAppExit(qulonglong appWinId) { d->m_shareWatch.windowClosed(appWinId); }
    void slot_windowAppHide(qulonglong appWinId) { d->m_shareWatch.windowHidden(appWinId); }
    void slot_shareScreenRemovedOrAdded() { d->m_shareWatch.screensChanged(); }
    void slot_frontAndActivateShareWindow() { d->m_shareWatch.showWindow(); }
    void slot_progressSliderPressed() { d->m_mediaControls.progressPressed(); }
    void slot_progressSliderMoved(int value) { d->m_mediaControls.progressMoved(value); }
    void slot_progressSliderReleased() { d->m_mediaControls.progressReleased(); }
    void slot_progressSliderClickValue(int value) { d->m_mediaControls.progressClicked(value); }
    void slot_mediaLoopBtnClick(bool bCheck) { d->m_mediaControls.setLoop(bCheck); }
    void slot_mediaVolumeSetBtnClick() { d->m_mediaControls.volumeButton(); }
    // The menu itself opens from the click.
    void slot_mediaSpeedSetBtnClick() { d->m_mediaControls.speedButton(); }
    void slot_volumeSliderPressed() { d->m_mediaControls.volumePressed(); }
    void slot_volumeSliderMoved(int value) { d->m_mediaControls.volumeMoved(value); }
    void slot_volumeSliderReleased() { d->m_mediaControls.volumeReleased(); }
    void slot_volumeSliderClickValue(int value) { d->m_mediaControls.volumeClicked(value); }
    void slot_speedSetValueChanged(int value) { d->m_mediaControls.speedChosen(value); }
    void slot_airplayClipBtnClicked();
    void slot_airplaySetBtnClicked() { d->m_cameraDevice.openMirrorSettings(); }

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
    void connectHub();
    void connectHelpers();
    void updateBoundingRect();
    QRect integerItemRect() const { return itemRect().toRect(); }
    // Every new rectangle makes the cached view rectangle stale.
    void storeItemRect(const QRectF &rect);
    bool isEditable() const;

    // The pointer and the tool bar: each carryOut does what the drag
    // answered, in its order.
    using Phase = ChannelInItemControls::Phase;
    // Sets the hover state and cursor of the area under the point and answers it.
    int hoverAreaAt(const QPointF &scenePoint);
    void routeControl(int area, Phase phase, const QPointF &scenePoint);
    bool carryOut(const ChannelItemDrag::Move &move);
    void carryOut(const ChannelItemDrag::RectChange &change);
    void resizeSlideShowToOutput();
    // A document page is out of sight while it changes size, so no
    // stretched page shows.
    void hideForMaximize();
    // announce: the canvas hears of the new rectangle.
    void fillWholeCanvas(bool announce);
    void announceRect(bool updateThumbnail);
    void repaintCanvas();

    // The channel's state and helpers; the sources go last.
    const std::unique_ptr<vyoGraphicsRectItemPrivate> d;
};
