#pragma once

#include "studiodesk/sceneshow/graphicspart/CanvasChannelLook.h"
#include "studiodesk/sceneshow/graphicspart/CanvasItemRoster.h"
#include "studiodesk/sceneshow/graphicspart/CanvasPointerRouter.h"
#include "studiodesk/sceneshow/graphicspart/CanvasRefreshThread.h"
#include "studiodesk/sceneshow/graphicspart/CanvasStickers.h"
#include "studiodesk/sceneshow/graphicspart/CanvasTickExchange.h"
#include "studiodesk/sceneshow/graphicspart/CanvasTickState.h"
#include "studiodesk/sceneshow/graphicspart/NewestPictureHandoff.h"
#include "studiodesk/sceneshow/graphicspart/SceneThumbnailCadence.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSharedPointer>
#include <QString>

#include <atomic>
#include <memory>

class BridgeConnector;
class CanvasEngine;
class CanvasTickWorker;
class CanvasWatermark;
class OpenglPixmapItem;
class vyoGraphicsRectItem;
class vyoGraphicsSubtitleItem;

namespace OcuviGraphics {

class VyoGraphicsScene;

// The state of one canvas and the making, wiring and removal of its channel
// items. Owned by the canvas, which it reaches back through q; like the
// canvas it runs on the GUI thread, but for m_bVirtualCamOutput, read on the
// refresh thread.
class VyoGraphicsScenePrivate
{
public:
    enum class Tracking { Off, On };

    // Reads the user's output from the settings and starts both threads.
    VyoGraphicsScenePrivate(VyoGraphicsScene *owner, std::shared_ptr<const CanvasEngine> engine);
    ~VyoGraphicsScenePrivate();

    CanvasTickWorker *makeTickWorker();
    CanvasOutput output() const;
    // The output turned as the view is.
    QSize orientedOutput() const;
    // Takes a new snapshot of the output, the channel items and the views.
    void publish();
    void resizeSubtitle();

    // The engine channel of a new item, once it may be made.
    bool takeEngineChannel(int index, int channelType);
    void createEmptyChannelItem(int index, int channelType, const QString &channelId, bool byId);
    void restoreStoredChannel(int index, QRect rect, double animationSpan, int animationType, int channelType,
                              bool insert);
    void restoreScenarioChannel(int index, const QRectF &rect, double animationSpan, int animationType,
                                int channelType, const QString &channelId, const QRectF &turned);
    void unselectCurrentItem();
    void connectChannelItem(vyoGraphicsRectItem *item, Tracking tracking);
    void addToCanvas(vyoGraphicsRectItem *item, int index);
    void deleteItem(vyoGraphicsRectItem *item);
    void clearItemSource(vyoGraphicsRectItem *item);

    // The canvas's own signals, its stickers', its threads' and the virtual camera's.
    void connectParts();
    // Any thread: a merged picture for the preview, shown at once on the
    // interface thread, else the newest of those waiting when it gets there.
    void handOnMerged(const QImage &picture);
    // The hub's requests to every canvas, each received by the methods below.
    void connectHub(BridgeConnector *hub);
    // The camera settings window's OK: the channel showing that camera
    // source, or the scene's main camera, takes its stored look at once.
    void resetCameraLook(const QString &sceneId, const QString &channelId, const QString &sourceId);
    // Only the scene's own canvas: each scene has a main camera of its own.
    void resetMainCameraLook(const QString &sceneID, const QString &strCurCMR);
    // The scene's 3D avatar around the camera settings window; only with
    // avatars supported and for this canvas's scene.
    bool takesAvatarSignal(const QString &sceneId, AvatarBindInfo &binding) const;
    void pauseAvatar(const QString &sceneId, const QString &channelId);
    void restoreAvatar(const QString &sceneId, const QString &sourceId);
    void removeAvatar(const QString &sceneId, const QString &channelId, const QString &sourceId);
    // The thread keeps running; only the pictures stop, for good.
    void stopVirtualCamOutput();
    // A channel list entry under the pointer lights its item up.
    void highlightChannel(const QString &channelId, bool bHighlight);
    // The page strip chose the page already shown (index from 0): a long
    // page of the channel's document goes back to its top. Every canvas
    // hears it; only the one holding the channel acts.
    void resetDocumentPage(const QString &sceneId, const QString &channelId, const QString &sourceId, int iPageIndex);

    VyoGraphicsScene *const q;
    const std::shared_ptr<const CanvasEngine> m_engine;
    CanvasChannelLook m_channelLook;

    OpenglPixmapItem *m_pShowPixmapItem = nullptr;
    vyoGraphicsSubtitleItem *m_pSubtitleItem = nullptr;
    CanvasItemRoster m_roster;
    std::unique_ptr<CanvasWatermark> m_pWatermark;
    QString m_strSceneID;
    int m_iSceneFilterID = -1;
    int m_iFps = 30;
    int m_iWidth = 1280;
    int m_iHeight = 720;
    QColor m_backgroundColor{53, 53, 53, 255};
    SceneThumbnailCadence m_sceneThumbnail;
    std::atomic<bool> m_bVirtualCamOutput{true};
    // The merged pictures on their way from the tick thread.
    NewestPictureHandoff m_mergedOnItsWay;
    QImage m_imgLastMerged;
    bool m_bViewPortrait = false;
    bool m_bScenePaused = false;
    CanvasPointerRouter m_pointer;
    CanvasStickers m_stickers;
    int m_iHoveredChannelIndex = -1;

    CanvasTickExchange m_tickExchange;
    CanvasRefreshThread m_threads{makeTickWorker()};
    // The snapshot last published.
    QSharedPointer<const CanvasTickState> m_tickState;
    bool m_bTickStateDirty = false;
};

} // namespace OcuviGraphics
