#pragma once

#include "studiodesk/CurrentSceneAutoRecordToken.h"
#include "studiodesk/CurrentSceneRuntimeChannelState.h"
#include "studiodesk/storyboard/CurrentSceneAutoRecordTraceContext.h"

#include <QList>
#include <QMap>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QWidget>

class CSceneShowItemWidget;
class CSceneSwitchAnimationPage;
class QImage;
class QStackedWidget;
class SceneAreaTestAccess;
namespace VyoPainterBase {
class VyoGraphicsViewBase;
}

// The picture area of the studio: one scene view per scene shown since
// start, in a stack whose first page is the scene-switch page. One view is
// shown at a time; switching plays the animated transition on the page.
// A request that comes while a transition runs is remembered, and only the
// newest one is reached, by one further transition from the interrupted
// target. Main thread only.
class CSceneShowWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CSceneShowWidget(QWidget *parent = nullptr);

    // Of the view shown; empty, -1, untouched or null without one.
    QString getCurrentSceneId() const;
    int getCurrentSceneEngineId() const;
    void grabCurrentSceneImage(QImage &image) const;
    VyoPainterBase::VyoGraphicsViewBase *getCurrentPainter() const;
    // Around the clip page: the media of the shown scene pause (phone audio
    // stays open), and what played plays again when the presenter is back on
    // the studio page (a continued recording: once it records again).
    void stopMediaOfCurrentScene();
    void resumeMediaOfCurrentScene();

    // The current episode's scene, once, when the window first shows; only
    // under the current user interface.
    void showSceneOfCurrentEpisode();
    void loadSceneInfoToShowByID(const QString &sceneId);
    void switchToShowItemByID(const QString &sceneId);
    void animationSwitchToSceneByID(const QString &sceneId);
    void addOneSceneItemShowByID(const QString &sceneId);
    // Every view, suspended ones too, in ascending scene id, then the page.
    void setResolutionAndFps(int width, int height, int fps);
    void saveAllPainterInfo();
    // Every scene's videos and audio files store where they play, so the
    // next start resumes there.
    void saveMediaPositions();

    // The narration's caption on the shown scene's canvas; nothing without one.
    void showCurrentSceneSubtitle(const QString &text);
    void clearCurrentSceneSubtitle();

    CSceneShowItemWidget *showItemOf(const QString &sceneId) const { return m_mapIdShowItem.value(sceneId); }

signals:
    void sig_removeOneStickerItemByInnerClick(int iSceneIndex, int iStickerIndex);
    void sig_selectedChannelItemChangedByClickItem(int iChannelIndex);
    // The engine scene of the picture on screen, also during a transition.
    void sig_currentSceneShowImage(int iSceneID);
    // A scene shown for the first time, with its new view current.
    void sig_newAddOneScene(QString strSceneID);
    // A scene whose view existed became current.
    void sig_switchToExistScene(QString strSceneID);
    void sig_deleteScene(QString strSceneID);

public slots:
    void slot_currentSceneChanged(QString sceneId);
    // A sticker of the static sticker library, for the shown scene view.
    void slot_AddStickerToCurrentScene(QString strSticker);
    // The view is released at once and deleted 500 ms later.
    void slot_DeleteScene(QString sceneId);
    void slot_selectedChannelItemChangedByClickItem(int iChannelIndex);
    void slot_SourceChanged(QString sceneId, QString channleId, QString sourceId, int derection, int iPageNo);
    // The content panel moved an area of the shown scene; newIndex is only
    // read. A scene the scenario no longer has is logged and ignored.
    void slot_AdjustChannelOrder2(QString sceneId, int oldIndex, int &newIndex);
    // A media source's settings, stored by the caller, reach the channel of
    // the shown view that plays it.
    void slot_AVSettingChanged(QString sceneId, QString channelId, QString sourceId, QString speed, int volume,
                               bool bLoopBack);

    // Channel structure changes made elsewhere, each passed to one view:
    // those with a scene index act on the view shown, whatever index they
    // carry (slot_switchChannel only for index -1, once resized); those with
    // a scene id on that scene's view, shown or suspended.
    void slot_addChannel(int sceneIndex, int channelIndex);
    void slot_deleteChannel(int sceneIndex, int channelIndex);
    void slot_switchChannel(int sceneIndex, int channelIndex);
    void slot_clearChannelItemSourceByID(QString sceneId, QString channleId);
    void slot_multiDocPageSelected(QString sceneId, QString channelId, QString sourceId, int iPageNo);
    void slot_setChannelVisibility(int sceneIndex, int channelIndex, bool bVisible);
    void slot_channelVisibilityChanged(QString sceneId, QString channelId, bool bVisible);
    void slot_addChannelToScene(QString sceneId, QString channelId);
    void slot_notifyChannelDeleted(QString sceneId, QString channelId);
    // The earlier channel dialogs' looks by scene and channel index: only for
    // the scene shown (its place in the scenario). Rotation and perspectives
    // reach that channel; the transition goes to the view's selected channel.
    void slot_Rotate(int sceneIndex, int channelIndex, int degrees);
    void slot_AlphaChanged(int sceneIndex, int channelIndex, int value);
    void slot_ZoomChanged(int sceneIndex, int channelIndex, int value);
    void slot_BrightnessChanged(int sceneIndex, int channelIndex, int value);
    void slot_ContrastChanged(int sceneIndex, int channelIndex, int value);
    void slot_SaturationChanged(int sceneIndex, int channelIndex, int value);
    void slot_Mirror(int sceneIndex, int channelIndex, bool bMirror);
    void slot_ChannelRadiusChanged(int sceneIndex, int channelIndex, bool bRound, bool bClip, int value);
    void slot_VirtualBackIamgeChanged(int sceneIndex, int channelIndex, QString strImagePath);
    void slot_BlurBackgroud(int sceneIndex, int channelIndex);
    void slot_TransparentBackground(int sceneIndex, int channelIndex);
    void slot_DynamicStickerChanged(int sceneIndex, int channelIndex, QString stickerPath);
    void slot_GridingValueChanged(int sceneIndex, int channelIndex, int value);
    void slot_WhitenValueChanged(int sceneIndex, int channelIndex, int value);
    void slot_ThinFaceValueChanged(int sceneIndex, int channelIndex, int value);
    void slot_LateralPerspectiveChanged(int sceneIndex, int channelIndex, int value);
    void slot_VerticalPerspectiveChanged(int sceneIndex, int channelIndex, int value);
    void slot_animationTypeChanged(int sceneIndex, int channelIndex, int type);
    void slot_animationSpanChenged(int sceneIndex, int channelIndex, QString span);
    // A view reports where the user put a channel (index 11: the scene's
    // main camera); the scenario keeps it.
    void slot_updateChannelItemRect(QString strSceneID, int iChannelIndex, QRectF rc);

    // Automatic recording of the shown scene: a segment's channel states
    // and its media requests. Only a newer token than the last accepted one
    // applies states; reset and play need that very token, stop and cancel
    // one of its run up to its segment. Every refusal is answered on the hub.
    void slot_applyCurrentSceneChannelStates(CurrentSceneAutoRecordToken token, QString sceneId,
                                             QList<CurrentSceneRuntimeChannelState> channelStates,
                                             int documentPageBufferMs);
    void slot_resetCurrentSceneMedia(CurrentSceneAutoRecordToken token, QString sceneId, QString channelId,
                                     QString sourceId);
    void slot_playCurrentSceneMedia(CurrentSceneAutoRecordToken token, QString sceneId, QString channelId,
                                    QString sourceId);
    void slot_stopCurrentSceneMedia(CurrentSceneAutoRecordToken token, QString sceneId, QString channelId,
                                    QString sourceId);
    void slot_cancelCurrentSceneMediaSession(CurrentSceneAutoRecordToken token, QString sceneId, QString channelId,
                                             QString sourceId);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class ::SceneAreaTestAccess;

    void createSceneSwitchPage();
    void connectHub();
    void onSceneAnimationFinished(const QString &sceneID);
    void onForceAnimationFinished(const QString &sceneID);
    void onMacSleepOrWake(bool bSleep);
    // A slide step naming an area the scenario no longer has: one log line.
    void logStepOfUnknownArea(const QString &sceneId, const QString &channelId);
    // The stack shows the view, which becomes the current one.
    void showAsCurrent(CSceneShowItemWidget *view, const QString &sceneId);
    void suspendCurrent();
    // The view of that scene: the shown one for its own id, else a
    // suspended one; null when the scene has none.
    CSceneShowItemWidget *viewOfScene(const QString &sceneId) const;
    // The shown view when the index is the shown scene's place in the scenario.
    CSceneShowItemWidget *shownViewAtIndex(int sceneIndex) const;
    void setShownChannelProperty(int sceneIndex, int channelIndex, int code, int value);

    // Automatic recording.
    void connectAutoRecordRequests();
    CurrentSceneAutoRecordTraceContext makeAutoRecordTraceContext(const CurrentSceneAutoRecordToken &token,
                                                                  const QString &sceneId, const QString &channelId,
                                                                  const QString &sourceId) const;
    // False with the failing channel, source and reason.
    bool preflightChannelStates(const CurrentSceneAutoRecordToken &token, const QString &sceneId,
                                const QList<CurrentSceneRuntimeChannelState> &states, QString &channelId,
                                QString &sourceId, QString &reason) const;
    bool acceptAutoRecordToken(const CurrentSceneAutoRecordToken &token, QString &reason);
    // Empty when the token lies within the accepted run up to its segment.
    QString checkTokenScope(const CurrentSceneAutoRecordToken &token) const;
    void reportChannelStateApplyFailure(const CurrentSceneAutoRecordToken &token, const QString &sceneId,
                                        const QString &channelId, const QString &sourceId, const QString &reason);
    void rejectCurrentSceneMediaRequest(const CurrentSceneAutoRecordToken &token, const QString &sceneId,
                                        const QString &channelId, const QString &sourceId, const QString &reason);
    using ViewRequest = bool (CSceneShowItemWidget::*)(const CurrentSceneAutoRecordToken &, const QString &,
                                                       const QString &);
    // Stop and cancel: any segment of the accepted run up to the accepted one.
    void handOnScopedRequest(const CurrentSceneAutoRecordToken &token, const QString &sceneId,
                             const QString &channelId, const QString &sourceId, const QString &mismatchReason,
                             ViewRequest request);
    // The shown view, when it shows that scene.
    CSceneShowItemWidget *autoRecordViewOf(const QString &sceneId) const;

    CurrentSceneAutoRecordToken m_latestAutoRecordToken;
    bool m_bHasAutoRecordToken = false;

    QStackedWidget *m_pStackedWidget = nullptr;
    CSceneShowItemWidget *m_pCurShowItem = nullptr;
    CSceneSwitchAnimationPage *m_pSceneSwitchPage = nullptr;
    QString m_strCurSceneID;
    QMap<QString, CSceneShowItemWidget *> m_mapIdShowItem;
    // What a new view's drawing layer starts at.
    QSize m_drawingSize;
    QString m_strTargetSceneId;
    bool m_bResized = false;
    bool m_bSwitchPending = false;
};
