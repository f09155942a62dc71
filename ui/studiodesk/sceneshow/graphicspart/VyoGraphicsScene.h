#pragma once

#include "studiodesk/CurrentSceneAutoRecordToken.h"
#include "studiodesk/sceneshow/graphicspart/CanvasChannelLook.h"
#include "studiodesk/sceneshow/graphicspart/CanvasItemLookup.h"
#include "studiodesk/sceneshow/graphicspart/CanvasMediaControl.h"
#include "studiodesk/sceneshow/graphicspart/CanvasTickState.h"
#include "studiodesk/SourceKind.h"
#include "studiodesk/StaticStickerInfo.h"
#include "vyoimage/VyoImageTypes.h"
#include "studiodesk/shareScreenInfo.h"

#include <QColor>
#include <QStringList>
#include <QGraphicsScene>
#include <QImage>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSharedPointer>
#include <QSize>
#include <QString>

#include <memory>

class CanvasEngine;
class CanvasTickWorker;
class OpenglPixmapItem;
class QThread;
class vyoGraphicsBenchmarkLineItem;
class vyoGraphicsRectItem;
class vyoGraphicsSubtitleItem;
class VyoGraphicsSceneTestAccess;

namespace OcuviGraphics {

class CanvasStickers;
class VyoGraphicsScenePrivate;

// The graphics scene of one studio scene: the channel items of the scene and
// the two threads that turn them into pictures. On the refresh thread a
// precise timer ticks every 1000 / fps ms and a tick worker runs the source
// refresh and the merge there; the composed picture comes back to the GUI
// thread queued, and from there goes to the virtual-camera thread.
//
// Both threads live as long as the canvas, also while the scene is switched
// away. Every member of the canvas runs on the GUI thread. The ticks never
// touch the canvas, the items, the views or the item lists: they read a
// snapshot of them and of the output that the GUI thread publishes whenever
// one of them changes, and hand back what they used, queued. The tick
// worker's signals come out as the canvas's own, on the refresh thread.
class VyoGraphicsScene : public QGraphicsScene
{
    Q_OBJECT

public:
    explicit VyoGraphicsScene(QObject *parent = nullptr);
    // Stops the ticks and the sources, releases the engine scene when one was
    // made and ends both threads, waiting for them.
    ~VyoGraphicsScene() override;

    // Registers the canvas with the image-effects engine as scene sceneId and
    // puts the preview item into the canvas.
    void initScene(const QString &sceneId);
    // The engine holds the scene's pictures; the timer keeps running.
    void pauseScene(bool pause);
    void updateFpsAndResolution(int iWidth, int iHeight, int iFps);
    // Makes the preview item once; its viewport goes to the first view.
    void createShowPixmapItem();
    OpenglPixmapItem *showPixmapItem() const;
    // A deep copy of the last composed picture; null before the first one.
    void getCurrentImage(QImage &image) const;

    // Ticks every 1000 / fps ms from now on; an ended refresh thread is started
    // again first. Nothing while the frame rate is 0.
    void startRefreshTimer();
    // No tick starts after this returns. While the quit connection is in
    // place the refresh thread ends too. Never waits for the refresh thread's
    // event loop, so it is safe whatever state that thread is in.
    void stopRefreshTimer();
    // true: a stop only stops the ticks and the refresh thread stays up
    // (switched-away scenes); false: a stop ends the refresh thread as well.
    void keepRefreshThreadOnStop(bool bKeep);

    void startAllSourceCaptures();
    void stopAllSourceCaptures();
    void startChannelCapture(int index);
    // Media requests (CanvasMediaControl): by order index, or by channel id
    // (an empty id reaches nothing).
    void stopMediaWhenSwitchScene(bool bSwitchingAway) { CanvasMediaControl::leaveScene(channelItems(), bSwitchingAway); }
    // The channels whose video or audio plays now.
    QStringList playingMediaChannels() const { return CanvasMediaControl::playingChannels(channelItems()); }
    // Plays the media of these channels again; a channel gone meanwhile is skipped.
    void resumeMediaOfChannels(const QStringList &channelIds) { CanvasMediaControl::resume(channelItems(), channelIds); }
    // A hidden area's media falls silent as when its scene is left.
    void pauseMediaOfChannel(const QString &channelId)
    {
        if (vyoGraphicsRectItem *item = itemById(channelId))
            CanvasMediaControl::leaveScene({item}, false);
    }
    void setChannelMediaPlayParams(int index, const QString &sourceId, const QString &speed, int volume, bool loop,
                                   bool deferred)
    {
        CanvasMediaControl::setPlayParams(findChannelItemByIndex(index), sourceId, speed, volume, loop, deferred);
    }
    // Waits for the media's start; the item seeks there once it plays.
    void seekChannelMediaBySource(int index, const QString &sourceId, qint64 position)
    {
        CanvasMediaControl::setPendingPosition(findChannelItemByIndex(index), sourceId, position);
    }
    void seekChannelMedia(int index, const QString &sourceId, int position)
    {
        CanvasMediaControl::seek(findChannelItemByIndex(index), index, sourceId, position);
    }
    void playOrPauseChannelMedia(int index, const QString &sourceId, bool play)
    {
        CanvasMediaControl::playOrPause(findChannelItemByIndex(index), index, sourceId, play);
    }
    void applyMediaAVSettings(const QString &channelId, const QString &sourceId, const QString &speed, int volume,
                              bool loop)
    {
        CanvasMediaControl::applySettings(itemById(channelId), sourceId, speed, volume, loop);
    }
    void setPendingMediaPosition(const QString &channelId, const QString &sourceId, qint64 position)
    {
        CanvasMediaControl::setPendingPosition(itemById(channelId), sourceId, position);
    }
    void openMirrorAudio() { CanvasMediaControl::openMirrorAudio(channelItems()); }
    // Cameras and phone mirrors put the 3D avatar of their stored look back.
    void reapplyAllCameraV3DSets();
    void saveAllAVProgress() { CanvasMediaControl::savePositions(channelItems()); }
    void resetSceneRect(QRect rect);
    // Carries every channel item from the old view rectangle to the new one:
    // scaled on a resize; on a turn placed at its channel's rectangle of
    // turnedRects (the new orientation's reference frame, by channel id) or,
    // without one, shifted into the column on a turn to portrait and back
    // out of it on a turn to landscape.
    void resizeAllItemRect(const QRect &oldViewRect, const QRect &newSceneRect, bool switchOrientation,
                           const QHash<QString, QRectF> &turnedRects = {});

    // Lookups walk the scene's items topmost first; the first match wins.
    vyoGraphicsRectItem *findChannelItemById(const QString &channelId) const
    {
        return CanvasItemLookup::byId(channelItems(), channelId);
    }
    vyoGraphicsRectItem *findChannelItemByIndex(int index) const
    {
        return CanvasItemLookup::byOrder(channelItems(), index);
    }
    vyoGraphicsRectItem *findChannelItemByFilterId(int channelFilterId) const
    {
        return CanvasItemLookup::byFilterId(channelItems(), channelFilterId);
    }
    static QList<vyoGraphicsRectItem *> channelItemsOf(const QList<QGraphicsItem *> &items)
    {
        return CanvasItemLookup::channelItemsOf(items);
    }
    // The sticker items of the list, in list order.
    static QList<QGraphicsItem *> stickerItemsOf(const QList<QGraphicsItem *> &items)
    {
        return CanvasItemLookup::stickerItemsOf(items);
    }
    bool hasChannelItemById(const QString &channelId) const { return findChannelItemById(channelId) != nullptr; }
    // The visible channel items of the list whose hit test at point succeeds
    // go to hits, the other visible ones to misses. A background channel
    // counts only while it is the current item.
    void partitionItemsAtPoint(const QList<QGraphicsItem *> &items, const QPointF &point,
                               QList<vyoGraphicsRectItem *> &hits, QList<vyoGraphicsRectItem *> &misses) const;
    // How deep the item lies under the channel items overlapping it; 0 when
    // none does.
    int overlapRank(vyoGraphicsRectItem *item) const;
    static QString getAppDirPath();
    void refreshCurrentChannelIds();

    // Channel items. Every creation needs initScene first and takes one
    // engine channel; an order index keys every index-based operation and sets
    // the stacking. The main camera channel (type 4) keeps its order whatever
    // the other channels do. Unknown indexes and ids do nothing.
    void addChannelItem(int index, int channelType);
    // At order 0, selected, active and hovered.
    void addChannelItemById(const QString &channelId, int channelType);
    void insertChannelItem(int index, int channelType, const QString &channelId);
    // A channel of the earlier store: rect in output pixels (a null one gives
    // the default rectangle); insert renumbers and selects.
    void restoreOneChannelItem(int index, QRect rect, double animationSpan, int animationType, int channelType,
                               bool insert);
    // A channel of the scenario model: rect in the reference frame (a null
    // one gives the default rectangle, an unusable one the turned rectangle
    // of the other orientation where that is usable); restored in list
    // order, unselected.
    void restoreOneChannelItem_new(int index, const QRectF &rect, double animationSpan, int animationType,
                                   int channelType, const QString &channelId, const QRectF &turned = QRectF());
    void adjustChannelOrder(int from, int to);
    void deleteChannelItem(int index);
    void deleteChannelItemById(const QString &channelId);
    void selectChannelItem(int index);
    void setChannelItemVisible(int index, bool visible, bool updateThumbnail);
    void setChannelItemVisibleById(const QString &channelId, bool visible, bool updateThumbnail);
    void setChannelInfo(const QString &channelId, bool isDocument, int currentPage, int pageCount, int fileType,
                        bool keepDocumentOffset);
    // Empties the channel: its sources go and the engine gets a transparent
    // frame of the item's size. Returns the item, null when none.
    vyoGraphicsRectItem *clearChannelItemSource(int index);
    void clearChannelItemSourceById(const QString &channelId);
    bool channelHasSource(const QString &channelId, const QString &sourceId) const
    {
        return CanvasMediaControl::hasSource(itemById(channelId), sourceId);
    }
    // Automatic-recording requests, each to the channel item of that id; false
    // and nothing called when the canvas has none.
    bool applyCurrentSceneChannelState(const CurrentSceneAutoRecordToken &token, const QString &channelId,
                                       const QString &sourceId, bool isMedia, int pageIndex, int pageBufferMs)
    {
        return CanvasMediaControl::applyState(findChannelItemById(channelId), token, sourceId, isMedia, pageIndex,
                                              pageBufferMs);
    }
    bool isCurrentSceneMediaRequestValid(const CurrentSceneAutoRecordToken &token, const QString &channelId,
                                         const QString &sourceId, bool isMedia) const
    {
        return CanvasMediaControl::isRequestValid(findChannelItemById(channelId), token, sourceId, isMedia);
    }
    bool cancelCurrentSceneMediaSession(const CurrentSceneAutoRecordToken &token, const QString &channelId,
                                        const QString &sourceId)
    {
        return CanvasMediaControl::cancel(findChannelItemById(channelId), token, sourceId);
    }
    // True for an existing item, whatever it made of the token; the scene
    // thumbnail is refreshed.
    bool applyEmptyCurrentSceneChannelState(const CurrentSceneAutoRecordToken &token, const QString &channelId);
    bool confirmChannelStateSource(const QString &channelId)
    {
        return CanvasMediaControl::confirmSource(findChannelItemById(channelId));
    }
    bool playCurrentSceneMedia(const CurrentSceneAutoRecordToken &token, const QString &channelId,
                               const QString &sourceId)
    {
        return CanvasMediaControl::play(findChannelItemById(channelId), token, sourceId);
    }
    bool resetCurrentSceneMedia(const CurrentSceneAutoRecordToken &token, const QString &channelId,
                                const QString &sourceId)
    {
        return CanvasMediaControl::reset(findChannelItemById(channelId), token, sourceId);
    }
    bool stopCurrentSceneMedia(const CurrentSceneAutoRecordToken &token, const QString &channelId,
                               const QString &sourceId)
    {
        return CanvasMediaControl::stop(findChannelItemById(channelId), token, sourceId);
    }
    bool isChannelShowingSource(const QString &channelId, const QString &filePath) const
    {
        return CanvasMediaControl::isShowing(findChannelItemById(channelId), filePath);
    }
    // Renumbers every channel but the main camera behind an insert at index
    // (insert) or a removal at index.
    void shiftChannelOrders(int index, bool insert) { CanvasItemLookup::shiftOrders(channelItems(), index, insert); }
    // Stops every source, empties every channel and releases the engine scene
    // with its channels; the canvas creates nothing afterwards.
    void releaseScene();
    // The narration's caption as the topmost layer of the composed picture:
    // the overlay is made with its engine channel at the first caption.
    void createSubtitleItem(const QString &text);
    void clearSubtitleItem();
    vyoGraphicsSubtitleItem *subtitleItem() const;
    // The settings dialog's watermark over the areas, while it is on.
    void createWatermarkItem();
    // Stored in the item of that id for its next source switch; an unknown
    // id does nothing.
    void setChannelSourceKind(const QString &channelId, const SourceKind &kind) { setChannelMirrorKind(channelId, kind); }
    // The phone-mirroring record of a channel's source; the item starts a
    // mirroring capture only with a set record. Empty or unknown ids do nothing.
    void setChannelMirrorKind(const QString &channelId, const SourceKind &kind);
    void setChannelShareScreenInfo(const QString &channelId, const shareScreenInfo &info);
    // Source forwarders: each reaches the item of that index or id; none
    // does anything without one (or with an empty id).
    void changeChannelCamera(int index, QString filePath, int sourceType, QString sourceId, QString previousPagePath,
                             QString nextPagePath);
    void switchChannelSource(int index, QString filePath, int page, QString sourceId);
    void switchChannelSourceById(QString channelId, QString filePath, int page, QString sourceId,
                                 int moveDirection);
    void switchChannelSourceWithAnimationByIndex(int index, QString filePath, int sourceType, QString sourceId);
    void switchChannelSourceWithAnimation(QString channelId, QString filePath, int sourceType, QString sourceId,
                                          int moveDirection, QString previousPagePath, QString nextPagePath);

    // The pointer. The guide item is made once the canvas is on its view,
    // hidden; it shows while an item is moved or resized.
    void createBenchmarkLines();
    vyoGraphicsBenchmarkLineItem *benchmarkLines() const;
    // Snaps the current item to the guides: the edge types of the last drag
    // move, the centre lines as given; a resize with its anchor.
    void repositionCurItemByBenchmark(bool vCenter, bool hCenter, bool resize, int anchor);
    // The pointer left the view: no item stays hovered, active or selected.
    void clearItemsHover();
    int hoveredChannelIndex() const;

    // Channel looks, by order index (the current item without a search), by
    // channel id, or by channel and source id: these act only while the
    // channel shows that source. Unknown channels do nothing.
    void setChannelAnimationSpan(int index, const QString &seconds)
    {
        CanvasChannelLook::setAnimationSpan(lookChannelAt(index).item, seconds);
    }
    void setChannelAnimationSpanById(const QString &channelId, const QString &seconds)
    {
        CanvasChannelLook::setAnimationSpan(findChannelItemById(channelId), seconds);
    }
    // The type the item keeps: type - 1 (0 is no transition, -1); -1 for no item.
    int setChannelAnimationType(int index, int type)
    {
        return CanvasChannelLook::setAnimationType(lookChannelAt(index).item, type);
    }
    int setChannelAnimationTypeById(const QString &channelId, int type)
    {
        return CanvasChannelLook::setAnimationType(findChannelItemById(channelId), type);
    }
    void setChannelFilterProperty(int index, int code, int value);
    void setChannelFilterPropertyBySource(const QString &channelId, const QString &sourceId, int code, int value);
    void setChannelFilterPropertyById(const QString &channelId, int code, int value);
    void setChannelCornerRadius(int index, int value);
    void setChannelDynamicSticker(int index, const QString &path);
    void setChannelDynamicStickerById(const QString &channelId, const QString &sourceId, const QString &path);
    void setChannelGrinding(int index, int level);
    void setChannelGrindingById(const QString &channelId, const QString &sourceId, int level);
    void setChannelLipstick(int index, int level);
    void setChannelLipstickById(const QString &channelId, const QString &sourceId, int level);
    void setChannelThinFace(int index, int level);
    void setChannelThinFaceById(const QString &channelId, const QString &sourceId, int level);
    void setChannelWhiten(int index, int level);
    void setChannelWhitenById(const QString &channelId, const QString &sourceId, int level);
    void setChannelVirtualBackground(int index, const QString &background, bool greenScreen);
    void adjustChannelVirtualBackImageByID(const QString &channelId, const QString &sourceId,
                                           const QString &background, bool isGreenScreen, int similarity,
                                           int smoothness, int colorreduce);
    // A stored camera look put back on a channel of a loading scene; returns
    // the item, null for none.
    vyoGraphicsRectItem *restoreCameraChannelSet(const int &index, const CameraSettings &settings);
    void restoreChannelRotation(int index, const QString &rotate, const QString &lateralPerspective,
                                const QString &verticalPerspective)
    {
        CanvasChannelLook::restoreRotation(lookChannelAt(index).item, rotate, lateralPerspective, verticalPerspective);
    }
    // The look of the source a channel switches to; an empty id does nothing.
    void updateChannelCameraSettings(const QString &channelId, const CameraSettings &settings, int fileType);

    int getSceneFilterID() const;
    int getCurChannelIndex() const;

    // The part of the canvas the first view shows, in scene coordinates.
    QRectF visibleArea() const;
    // A rectangle of the reference frame (1280 x 720, 720 x 1280 portrait)
    // scaled onto the visible area; null for a null rectangle.
    QRectF mapReferenceRectToView(const QRectF &rect, bool portrait) const;
    // A rectangle in output pixels of the same frame scaled onto the visible
    // area; out is left alone for a null rectangle or a 0 output size.
    void mapOutputRectToScene(QRect &out, const QRectF &rect) const;

    // A static sticker over the canvas, its rectangle in the output's
    // reference frame; at most ten, the eleventh refused with a notice.
    // Restored stickers are not selected.
    void addStaticSticker(const QString &sceneIdText, const QString &stickerId, const QString &imagePath,
                          bool restoring, QRect rect, const QString &rotate);
    const CanvasStickers &stickers() const;
    QList<StaticStickerInfo> staticStickerInfos() const;

    // Requests the merge of the layers and returns the engine's last merged
    // picture of the scene; null before initScene.
    QImage redrawSceneWithData(const QList<_channel_merge_param> &layers, int &width, int &height,
                               QColor &background, bool, bool);

    // Any thread: the picture goes to the virtual-camera worker, as the
    // output's frame, while the camera output is on. The refresh ticks hand
    // each merged picture over this way, without waiting for this thread.
    void sendToVirtualCam(const QImage &picture, const CanvasOutput &output);

signals:
    void sig_removeOneStaticStickerItem(int iIndex);
    // A sticker was added, removed, moved, turned, resized or (de)selected.
    void sig_staticStickersChanged();
    void sig_selectedChannelItemChangedByClickItem(int iIndex);
    void sig_updateChannelItemRect(QString strSceneID, int iChannelIndex, QRectF rc);
    void sig_updatePptSourceThumbnail(int iChannelIndex, QString strSourceID, QImage &img, int iPage);
    void sig_updateMediaPlaySliderValue(int iChannelIndex, QString strSouceID, int iValue);
    void sig_updateMediaSourceDuration(int iChannelIndex, QString strSourceID, int iDuration);
    void sig_updateSourceItemThumbnail(int iChannelIndex, QString strSourceID, QImage &img);
    void sig_notifyMediaSourceStopped(int iChannelIndex, QString strSourceID);
    void sig_pptPageChangedByClick(int iChannelIndex, QString strSourceID, int page);
    void sig_currentSceneShowImage(int iSceneIndex);
    void sig_updateSceneThumbnail(QImage &img);
    void sig_notifyPauseOrPlayByChannel(QString channelID, QString strSourceID, bool bPlay);
    void sig_notifyPageChangedByHandle(QString channelID, QString sourceID, int iPage, int iDirection);
    // The refresh ticks start at that many frames a second.
    void sig_startRefreshTimer(int fps);
    void sig_stopRefreshTimer();
    void sig_trackChannelOperation(int iChannelIndex, int channelType, QString operate);
    void sig_trackChannelSourceOperate(QString channelID, QString sourceType, QString operate);
    void sig_virtualCamOutput(QImage sourceImg, int iResolutionWidth, int iResolutionHeight, int iFps,
                              int iSceneID);
    // The tick worker's merged picture, emitted on the refresh thread.
    void sig_toShowMergeImage(QImage image);
    void sig_currentFPSorResolutionChanged(int iFps, int iWidth, int iHeight);
    // The tick worker's, emitted on the refresh thread.
    void sig_sendPainterImage();
    // A direct receiver fills image with the newest drawing layer. Emitted
    // where the merge runs: on the refresh thread for the ticks (the tick
    // worker's), on this thread for redrawSceneWithData.
    void sig_getPainterImage(QImage &image);

public slots:
    // The preview and, when due, the scene thumbnail get the picture.
    void slot_toShowMergeImg(QImage image);
    // One whole merge pass at once, without a scene thumbnail.
    void refreshTheShowPixmapImage();
    // Every loaded, visible channel sends its newest picture.
    void slot_sendSingleImageToVyoImage();
    void slot_updateSceneThumbnailFlagChanged();
    void slot_refreshStickerImages();
    void slot_toTipAutorityForVirtualCam();
    void slot_currentFPSorResolutionChanged(int iFps, int iWidth, int iHeight);
    void slot_switchMainCameraState(bool bOpen);
    // The hub's highlight, camera look, 3D avatar and page reset requests;
    // only the canvas of the scene named, or holding the channel, acts.
    void slot_HighlightChannel(QString channelId, bool bHighlight);
    void slot_resetCameraSettings(QString sceneId, QString channelId, QString sourceId);
    void slot_resetMainCameraSettings(QString sceneID, QString strCurCMR);
    void slot_removeCameraSettingsV3D(QString sceneId, QString channelId, QString sourceId);
    void slot_restoreCameraV3DSet(QString sceneId, QString channelId, QString sourceId);
    void slot_pauseCameraV3DSet(QString sceneId, QString channelId, QString sourceId);
    void slot_notifyPageReset(QString sceneId, QString channelId, QString sourceId, int iPageIndex);
    // The two gateways of every engine filter call of the canvas.
    void removeChannelImageFilterByID(int sceneId, int channelId, ImageFilterType kind)
    {
        CanvasChannelLook::removeFilter(sceneId, channelId, kind);
    }
    void setChannelFilterParasByID(int sceneId, int channelId, ImageFilterType kind, FilterParaType code,
                                   void *value)
    {
        CanvasChannelLook::setFilter(sceneId, channelId, kind, code, value);
    }
    // A click selected the item of that order; the hub hears of it even when
    // it was the current item already.
    void slot_selectedChannelItemChangedByClickItem(int iIndex);
    void slot_currentMouseHoverChannelIndex(int index);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    // A sticker's press is being carried out: the areas keep out of it.
    bool stickerHoldsPointer() const;

    // The ticks' clock and merge come from engine; tests put their own in.
    VyoGraphicsScene(std::shared_ptr<const CanvasEngine> engine, QObject *parent = nullptr);

    // The channel items the source refresh walks; the item's changes reach
    // the ticks from then on.
    void appendChannelItem(vyoGraphicsRectItem *item);
    void removeChannelItem(vyoGraphicsRectItem *item);

    // Takes a new snapshot of the output, the channel items and the views.
    void publishTickState();
    // The overlay follows the oriented output size.
    void resizeSubtitleItem();

    // The frame rate and the user's engine options for the scene.
    virtual void applyEngineParams(bool digitalHuman);
    virtual void applyEnginePause(bool pause, MergeType kind);

    // A tick worker reading this canvas's snapshots, its signals wired to
    // the canvas as the refresh thread's worker's are; the caller owns it
    // and moves it to the thread it ticks on.
    CanvasTickWorker *makeTickWorker();
    QThread *refreshThread() const;
    // The output as the canvas has it now.
    CanvasOutput currentOutput() const;
    QThread *virtualCamThread() const;

private slots:
    // A tick step is done with its snapshot: the channels' thumbnails after
    // a merge, and a new snapshot when the views changed meanwhile.
    void onTickStateUsed(QSharedPointer<const CanvasTickState> state, bool merged);

private:
    friend class ::VyoGraphicsSceneTestAccess;

    void showItem(vyoGraphicsRectItem *item, bool visible);
    vyoGraphicsRectItem *itemAtIndex(int index) const;
    CanvasChannelLook::Channel lookChannelAt(int index) const;
    CanvasChannelLook::Channel lookChannelShowing(const QString &channelId, const QString &sourceId) const;
    // The channel items, topmost first.
    QList<vyoGraphicsRectItem *> channelItems() const { return channelItemsOf(items(Qt::DescendingOrder)); }
    // Null for an empty id.
    vyoGraphicsRectItem *itemById(const QString &channelId) const
    {
        return channelId.isEmpty() ? nullptr : findChannelItemById(channelId);
    }
    void restartEndedRefreshThread();
    void markTickStateDirty();

    friend class VyoGraphicsScenePrivate;
    const std::unique_ptr<VyoGraphicsScenePrivate> d;
};

} // namespace OcuviGraphics
