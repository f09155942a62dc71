#pragma once

#include "studiodesk/ChannelData.h"
#include "studiodesk/CurrentSceneAutoRecordToken.h"
#include "studiodesk/CurrentSceneRuntimeChannelState.h"
#include "studiodesk/SceneData.h"
#include "studiodesk/RecordingFormat.h"
#include "studiodesk/sceneshow/SceneDrawingLayer.h"
#include "studiodesk/sceneshow/SceneStickerKeeper.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QWidget>

#include <memory>

class QGraphicsView;
class SceneViewTestAccess;
class grabImageWorker;

namespace VyoPainterBase {
class VyoGraphicsViewBase;
}

namespace OcuviGraphics {
class VyoGraphicsScene;
}

// The view of one scene: its canvas in a graphics view, and a relay that
// turns the canvas's per-channel notices into hub signals stamped with the
// scene's index or id. Starts without a canvas; createScene_new builds it
// once. Every forwarding operation does nothing without a canvas.
// The scene's drawing board lies over the graphics view, transparent to the
// mouse; its picture is a layer of the canvas's merge and its content is
// kept in the scene's board file.
class CSceneShowItemWidget : public QWidget
{
    Q_OBJECT

public:
    // drawingSize: the output size the drawing layer starts at, as the scene
    // area was last told.
    explicit CSceneShowItemWidget(QWidget *parent = nullptr, const QSize &drawingSize = RecordingFormat().size());
    // Stops the canvas's ticks, ends the grab thread and waits for it; saves
    // nothing.
    ~CSceneShowItemWidget() override;

    // Builds the canvas, restores every channel with its selected source,
    // then starts captures and ticks and selects the stored channel.
    void createScene_new(SceneData scene);
    void restoreChannelItem(int index, const ChannelData &channel, bool &needCapture);

    void setSceneId(const QString &sceneId) { m_strSceneId = sceneId; }
    QString getSceneId() const { return m_strSceneId; }
    void setSceneIndex(int sceneIndex) { m_iSceneIndex = sceneIndex; }
    int currentChannelIndex() const { return m_iCurrentChannelIndex; }
    OcuviGraphics::VyoGraphicsScene *canvas() const { return m_pScene; }

    // -1 without a canvas.
    int getSceneEngineId() const;
    // A sticker of the static sticker library chosen for this scene: it lands
    // selected in the middle of the canvas, at the default size, for the
    // presenter to move, size, turn or delete. Nothing without a canvas.
    void addStaticSticker(const QString &path);
    // The canvas's last composed picture at the view's size, placed where
    // the graphics view lies.
    void grabSceneImage(QImage &out) const;

    // A scene shown again goes live, its media that played when it was
    // suspended playing on from where they were; suspended it keeps its
    // refresh thread but pauses media, stops captures and pauses in the
    // engine; released it loses its items and its engine scene.
    void resumeScene();
    void suspendScene();
    void releaseScene();
    // Each video or audio channel stores where it plays (or will resume).
    void saveMediaPositions();
    void updateFpsAndResolution(int width, int height, int fps);
    void handleMacSleepOrWake(bool bSleep);
    // The graphics view as a centred 9:16 column (portrait) or filling the
    // view (landscape), and the canvas's scene rectangle to match.
    void resizeAllElements(bool portrait, bool orientationChanged);

    // Forwarders to the canvas.
    void addChannelItemById(const QString &channelId, const ChannelData &channel);
    void insertChannelItem(int index, const ChannelData &channel);
    void selectChannelItem(int index);
    void deleteChannelItem(int index);
    void deleteChannelItemById(const QString &channelId);
    void clearChannelItemSource(int index);
    void clearChannelItemSourceById(const QString &channelId);
    void adjustChannelOrder(int oldIndex, int newIndex);
    void switchChannelSourceWithAnimation(int index, int type, const QString &sourceId, const QString &name);
    // Both ask the canvas to refresh the scene thumbnail.
    void setChannelVisible(int index, bool visible);
    void setChannelVisibleById(const QString &channelId, bool visible);
    // The channel shows another source of the model with its transition;
    // a document opens at pageNo (from 1), or at its stored page for -1.
    void changeChannelSource(QString sceneId, QString channelId, QString sourceId, int direction, int pageNo);
    // The channel, which shows the document source, turns to pageNo (from 1;
    // 0 or below is the first page), backwards when the page lies before
    // the last one shown.
    void selectDocumentPage(QString sceneId, QString channelId, QString sourceId, int pageNo);
    // Automatic recording: a segment's state of one channel and its media
    // requests, handed to the canvas; each false without a canvas.
    bool canApplyCurrentSceneChannelState(const CurrentSceneAutoRecordToken &token,
                                          const CurrentSceneRuntimeChannelState &state) const;
    bool applyCurrentSceneChannelState(const CurrentSceneAutoRecordToken &token,
                                       const CurrentSceneRuntimeChannelState &state, int documentPageBufferMs);
    bool resetCurrentSceneMedia(const CurrentSceneAutoRecordToken &token, const QString &channelId,
                                const QString &sourceId);
    bool playCurrentSceneMedia(const CurrentSceneAutoRecordToken &token, const QString &channelId,
                               const QString &sourceId);
    bool stopCurrentSceneMedia(const CurrentSceneAutoRecordToken &token, const QString &channelId,
                               const QString &sourceId);
    bool cancelCurrentSceneMediaSession(const CurrentSceneAutoRecordToken &token, const QString &channelId,
                                        const QString &sourceId);
    void stopMediaWhenSwitchScene(bool bSwitchingAway);
    // Pauses the scene's media for the clip page, remembering what played;
    // resumeHeldMedia plays what the studio paused (for the clip page or a
    // switch away) on from where it was.
    void pauseMediaForClipPage();
    void resumeHeldMedia();

signals:
    void sig_selectedChannelItemChangedByClickItem(int iChannelIndex);
    void sig_updateChannelItemRect(QString strSceneID, int iChannelIndex, QRectF rc);
    void sig_currentSceneShowImage(int iSceneIndex);
    void sig_sendGrabImage();

public slots:
    // The drawing board, null once it is gone.
    VyoPainterBase::VyoGraphicsViewBase *getPainter() const;
    // Writes the board to the scene's file, even when empty; nothing before
    // a scene is loaded.
    void savePainterInfo();
    // A file of the channel finished uploading and converting: a channel
    // that holds nothing else shows it at once, at its first page.
    void slot_channelTransitionOver(QString sceneId, QString channelId);
    // The channel item turned its document's page (from 0) by a key, the
    // wheel or a click: the page shows with the channel's transition, is
    // stored and announced.
    void slot_notifyPageChangedByHandle(QString strChannelID, QString strSourceID, int pageIndex, int iDirection);

protected slots:
    // The drawing-layer feed: a grab on the interface thread, relayed
    // through the grab thread; the canvas's read on its refresh thread
    // (direct); a rendering now that nothing connects.
    void slot_sendPainterImage();
    void slot_getPainterImage(QImage &image);
    void slot_directGetPainterImage(QImage &image);

protected:
    void resizeEvent(QResizeEvent *event) override;
    // The pointer leaving the view leaves no item hovered.
    void leaveEvent(QEvent *event) override;

private:
    friend class ::SceneViewTestAccess;

    // The drawing layer's first, empty picture at the output size.
    void initPainterPictureQueue(const QSize &drawingSize);
    void connectHubBeforeView();
    void connectHubMedia();
    void connectHubModel();
    void connectCanvasRelays();
    void createGraffitiView();
    // The shown cursor is worked out again while the pointer is over the view.
    void refreshCursor();
    // Everything on the board deleted in pen mode; the mode it had stays.
    void emptyBoard();
    // The channels whose media play now join those to play again later.
    void holdPlayingMedia();
    void showCropToolTip(bool bShow, bool bCurClip, bool bTopDirection, const QPoint &pt);
    void onViewOrientationChanged(const QString &sceneID, bool bPortrait);
    // The scene's channel rectangles of the orientation now shown, by id.
    QHash<QString, QRectF> turnedChannelRects(bool portrait) const;
    void onCanvasChannelClicked(int iIndex);
    void onCanvasSceneThumbnail(QImage &img);
    // A slide show goes to the page by its player; other documents show the
    // page picture (index from 0).
    void showDocumentPage(const QString &channelId, const SourceData &source, int page, int direction,
                          bool keepDocumentOffset = false);
    void showOtherSource(const QString &channelId, const SourceData &source, int direction);

    QGraphicsView *m_pGraphicsView = nullptr;
    OcuviGraphics::VyoGraphicsScene *m_pScene = nullptr;
    int m_iCurrentChannelIndex = -1;
    // The page index last shown of a paged document, for the direction of
    // the next page turn.
    int m_iLastPageIndex = 0;
    int m_iSceneIndex = -1;
    QString m_strLoadedSceneId;
    QStringList m_pausedMediaChannels;
    QRect m_rcView{0, 0, 0, 0};
    QPointer<VyoPainterBase::VyoGraphicsViewBase> m_pGraffitiView;
    SceneDrawingLayer m_drawingLayer;
    // Made with the canvas.
    std::unique_ptr<SceneStickerKeeper> m_pStickerKeeper;
    grabImageWorker *m_pGrabImageWorker = nullptr;
    // Relays the canvas's drawing-layer requests back to this thread.
    QThread m_grabImageThread;
    QList<ChannelData> m_listChannelData;
    int m_iViewOffsetX = 0;
    QString m_strSceneId;
};
