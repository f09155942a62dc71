/*
 * Lists the messages that the studio's parts exchange through one shared object, grouped by
 * subject. An emit reaches whatever is connected, so a receiver has to compare the ids or indexes
 * in the arguments with its own. Two ways of addressing stand side by side: pairs of scene and
 * channel index, and string ids. Requests and their answers are separate signals, which automatic
 * recording ties together by a run token. The argument lists are the contract: many hold several
 * values of one type in a row, where a swapped order compiles without complaint.
 */
#pragma once

#include "studiodesk/CurrentSceneAutoRecordToken.h"
#include "studiodesk/CurrentSceneRuntimeChannelState.h"
#include "studiodesk/mic_state.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QString>

// The studio's application-wide signal hub. Parts of the studio emit and
// connect here instead of holding pointers to each other; the hub itself has
// no slots and keeps one flag.
//
// A signal with a reference parameter is a question: the emitter sets the
// value, emits and reads back what a receiver wrote. That works only because
// every emitter and receiver lives on the main thread and connects with the
// default kind; never connect one of them queued.
class BridgeConnector : public QObject
{
    Q_OBJECT

public:
    // The first call builds the hub and has to come after the application object exists, or mouse
    // presses and screen changes are not announced. Later calls return the same pointer, which
    // callers must not delete.
    static BridgeConnector *getInstance();

    // Sees the events of the whole application, so work added here is paid for with each of them.
    // It looks at mouse presses and hands the event on without consuming it.
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Typing in a line edit must never trigger a short-cut.
    bool isFocusInLineEdit() const;
    // Usage-tracking names, so every report names the kinds alike.
    QString getChannelTypeName(int channelType) const;
    // Two numbers can share a name, for example 4 and 11 both give PDF. An unknown number gives an
    // empty text, which a report has to cope with.
    QString getSourceTypeName(int fileType) const;
    // Whether a pop-up window of the studio is open (no pen cursor in the
    // output meanwhile); only the main window sets it.
    bool isAppPopWindowShown() const { return m_bAppPopWindowShown; }
    // Sends no signal: readers ask when they need the value and are not told of a change.
    void setAppPopWindowShown(bool shown) { m_bAppPopWindowShown = shown; }

signals:
    // Application input and short-cuts: presses anywhere, keys routed by the main window.
    void signalAppMousePressed(QPoint globalPos);
    void signalAppKeyPressed();
    void signalNonClientAreaPressed();
    void signalAcceptSpaceKeyPressEvent();
    // The OnMainUI signals carry no target. The Response signals below name a channel or source,
    // so a receiver has to check the id before it acts on the key.
    void signalSpaceKeyPressedOnMainUI();
    void signalEnterKeyPressedOnMainUI();
    void signalLeftKeyPressedOnMainUI();
    void signalRightKeyPressedOnMainUI();
    void signalUpKeyPressedOnMainUI();
    void signalDownKeyPressedOnMainUI();
    void signalResponseSpaceKey(QString channelId);
    void signalResponseEnterKey(QString channelId);
    void signalResponseLeftKey(QString channelId);
    void signalResponseRightKey(QString channelId);
    void signalResponseUpKey(QString channelId);
    void signalResponseDownKey(QString channelId);
    // Takes a source id where signalResponseUpKey takes a channel id. Both are strings, so the
    // compiler does not notice a mix-up.
    void signalResponseToUpKey(QString sourceId);
    void signalResponseToDownKey(QString sourceId);
    void signalKeyUpHotkey();
    void signalKeyDownHotkey();
    void signalOpenChannelSettingsHotkey();
    void signalSelectedBgChannelHotkey();
    void signalReturnToSourceListByHotKey();
    void signalSelectPreviousContentByHotKey();
    void signalSelectNextContentByHotKey();
    void signalAddLocalFileToCurrentChannel();
    void signalSwitchCurrentChannelVisibility();
    void signalTopCurrentChannel();
    void signalBottomCurrentChannel();
    void signalMainCameraSetByHotKey();
    void signalMicrophoneSetByHotKey();
    void signalBrushSetByHotKey();
    void signalHidePopupDlgWhenStartRecordByHotkey();

    // Drawing on the scene: short-cuts for the drawing tool bars and the canvas.
    void signalWillPainterHotKeyActivated(int key, Qt::KeyboardModifiers modifier);
    void signalExecutePainterUndo();
    void signalClearPainter();
    void signalSwitchPainterPen();
    void signalSwitchPainterText();
    void signalSwitchPainterEraser();
    void signalSwitchPainterClose();
    void signalEnableGraffitiPainter(bool bEnable);
    // Names the scene, unlike signalClearPainter, which has no argument and leaves it to the
    // receiver to know what to clear.
    void signalNeedClearCurrentPainter(QString sceneID);
    void signalNotifyCursor();

    // Main window: geometry, state and screens.
    void signalResizeWindow();
    // The emitter gives iHeight a start value first: with no receiver connected it comes back
    // unchanged. If several receivers write to it, the one connected last wins.
    void signalGetMainWindowHeight(int &iHeight);
    void signalMainWindowMinisized();
    void signalGetMainWindowRect(QRect &rect);
    void signalMainWindowScreenChanged();
    void signalHidePopupDialog();
    void signalNotifyRefreshMainUI();
    void signalViewOrientationChangedToResizeMainWid(bool bPortrait);
    void signalNotifyMacToSleepOrWake(bool bSleep);
    // Comes from the application's screenAdded, connected in the hub's constructor. The pointer
    // belongs to Qt.
    void signalAddScreen(QScreen *);
    // The QScreen is on its way out when this arrives. Receivers may compare the pointer during
    // the call but must not keep it.
    void signalRemoveScreen(QScreen *);

    // Scenes: adding, switching, deleting and their thumbnails.
    void signalAddSceneOver(QString sceneId);
    // The automatic recording's controller listens to this as well, so an emit during a run also
    // reaches the run.
    void signalCurrentSceneChanged(QString sceneId);
    // Asked before a switch. allowed has to start with the answer that is wanted when nobody is
    // connected, and the emitter tests it after the emit.
    void signalRequestCurrentSceneStoryboardSwitch(QString currentSceneId, QString targetSceneId, bool &allowed);
    void signalDeleteScene(QString sceneId);
    void signalTrackSceneOperation(QString operation);
    // Both references are non-const, so the emitter needs named variables and cannot pass
    // temporaries. A receiver that changes them changes the emitter's own values.
    void signalUpdateSceneThumbnail(QString &sceneID, QImage &img);
    void signalSetCurSDKSceneID(int iSceneID);
    void signalViewOrientationChanged(QString sceneID, bool bPortrait);
    void signalAddStaticStickerToCurrentScene(QString);

    // Channels addressed by scene and channel index (the earlier interface).
    void signalSwitchChannel(int sceneIndex, int channelIndex);
    // An index stands for a position, not for a channel, so after a delete or a reorder the same
    // number can mean another one. With channels 0, 1 and 2, removing 1 makes the old 2 the new 1.
    // Receivers should look the index up at once and not store it.
    void signalChannelVisibility(int sceneIndex, int channelIndex, bool bvisible);
    void signalShowChannelSetting(int sceneIndx, int channelIndex);
    void signalChannelRenameOver(int sceneIndex, int channelIndex, QString name);
    void signalDeleteChannel(int sceneIndex, int channelIndex);
    void signalAddChannel(int sceneIndex, int channelIndex);
    // Gives two positions but no scene index, unlike its neighbours, so the receiver has to know
    // which scene is meant.
    void signalAdjustChannelOrder(int oldIndex, int newIndex, bool bSelected);
    void signalChannelItemSelected(int sceneIndex, int channelIndex);
    // Set the bool to false before the emit if silence is to mean that nothing is being
    // transferred.
    void signalChannelHasSourceTransfering(int, int, bool &);
    void signalNotifySourceCountChange(int, int);
    // Many signals from here on have unnamed parameters; take their order from an existing emitter
    // or receiver before adding a new one.
    void signalChannelAnimationTypeChanged(int, int, int);
    void signalChannelAnimationSpanChanged(int, int, QString);
    void signalRotate(int, int, int);
    void signalMirror(int, int, bool);
    void signalHorPerspectiveChanged(int, int, int);
    void signalVerPerspectiveChanged(int, int, int);
    void signalChannelRadiusChanged(int, int, bool, bool, int);
    void signalAlphaChanged(int, int, int);
    void signalZoomChanged(int, int, int);
    void signalBrightnessChanged(int, int, int);
    void signalContrastChanged(int, int, int);
    void signalSaturationChanged(int, int, int);
    void signalVirtualBackImageChanged(int, int, QString);
    void signalBlurBackground(int, int);
    void signalTransparentBackground(int, int);
    void signalDynamicStickerChanged(int sceneIndex, int channelIndex, QString stickerPath);
    void signalGridingValueChanged(int sceneIndex, int channelIndex, int value);
    void signalWhitenValueChanged(int sceneIndex, int channelIndex, int value);
    void signalThinFaceValueChanged(int sceneIndex, int channelIndex, int value);
    void signalTrackChannelOperation(int sceneIndex, int channelIndex, int channleType, QString operationType);
    void signalChannelAVSourceSlider(int, int, QString, int);
    void signalChannelAVPlayOrPause(int, int, QString, bool);
    void signalAVSourceChanged(int, int, QString, QString, int, bool);
    void signalUpdatePptSourceThumbnail(int, int, QString, QImage &, int);
    void signalUpdateMediaSourceDuration(int, int, QString, int);
    void signalUpdateMediaPlaySliderValue(int, int, QString, int);
    void signalUpdateSourceItemThumbnail(int, int, QString, QImage &);
    void signalNotifyMediaSourceStopped(int, int, QString);
    void signalPptPageChangedByClick(int, int, QString, int);

    // Channels addressed by the scenario model's identifiers (the current interface).
    void signalChannelSelected(QString sceneId, QString channelId);
    void signalShowChannelUsherWidget(QString sceneId);
    void signalAddChannelById(QString sceneId, QString channelId);
    void signalAddChannelContentWidget(QString sceneId, QString channelId);
    void signalDeleteChannelContentWidget(QString sceneId, QString channelId);
    void signalAddChannelToScene(QString sceneId, QString channelId);
    void signalNotifyChannelDeleted(QString sceneId, QString channelId);
    // The names ending in 2 are the string-id counterparts of index signals above. As they are
    // separate names and not overloads, connect takes their addresses without a cast.
    void signalDeleteChannel2(QString sceneId, QString channelId);
    void signalChannelVisibilityChanged(QString sceneId, QString channelId, bool bVisible);
    void signalChannelRenameOver2(QString channelId, QString name);
    void signalShowChannelSettings(QString sceneId, QString channelId);
    // No scene id is passed, so the channel id alone has to be enough to find the channel.
    void signalRotate2(QString channelId, int degree);
    void signalChannelAnimationTypeChanged2(QString channelId, int type);
    void signalChannelAnimationSpanChanged2(QString channelId, QString span);
    void signalHorPerspectiveChanged2(QString channelId, int value);
    void signalVerPerspectiveChanged2(QString channelId, int value);
    void signalChannelItemSelected2(QString sceneId, QString channelId);
    // newIndex is read and written: the emitter passes the wanted position and has to go on with
    // the value it finds after the emit, since a receiver may have changed it.
    void signalAdjustChannelOrder2(QString sceneId, int oldIndex, int &newIndex);
    void signalMakeChannelTop(QString sceneId, QString channelId);
    void signalHighlightChannel(QString channelId, bool bHighlight);
    void signalChannelTransitionOver(QString sceneId, QString channelId);
    void signalChannelSourceTransfering(QString, bool &);
    void signalShowNavigateWidget();

    // Sources addressed by identifier: choice, playback, pages, thumbnails, new files.
    void signalSourceChanged(QString sceneId, QString channleId, QString sourceId, int direction, int iPageNo = -1);
    void signalClearChannelSource(QString sceneId, QString channelId);
    // A view of a channel's sources (or the canvas running a storyboard
    // segment) changed them or their selection in the store and shows that
    // already; the other views follow the store.
    void signalChannelSourcesChanged(QString sceneId, QString channelId);
    void signalUpdateSourceThumbnail(QString sourceId, QImage &image);
    // Brings the picture together with its page. signalUpdatePPTPageThumbnail carries the page
    // index alone, so its receiver has to get the picture elsewhere.
    void signalUpdatePPTSourceThumbnail(QString sourceId, QImage &image, int iPageIndex);
    void signalUpdatePPTPageThumbnail(QString sourceId, int iPageIndex);
    void signalRequestSourceThumb(QString channelId, QString sourceId);
    void signalUpdateMediaDuration(QString, int);
    void signalUpdateMediaSliderValue(QString, int);
    void signalMediaStopped(QString);
    void signalPauseOrPlay(QString sourceId, bool bPlay);
    void signalPauseOrPlayByChannel(QString sceneId, QString channelId, QString sourceId, bool bPlay);
    void signalMediaSliderMoved(QString, int);
    void signalBackToChannelContent(QString sceneId, QString channelId);
    void signalShowPages(QString sceneId, QString channelId, QString sourceId, int iPageIndex);
    void signalPageSelected(QString sceneId, QString channelId, QString sourceId, int iPageIndex);
    // The last argument is called iPageNo here and iPageIndex in the neighbours. Check at the
    // receiver where it starts counting before passing one on as the other.
    void signalNotifyPageSelected(QString sceneId, QString channelId, QString sourceId, int iPageNo);
    void signalNotifyPageReset(QString sceneId, QString channelId, QString sourceId, int iPageIndex);
    void signalPptPreviousStep(QString sceneId, QString channelId, QString sourceId);
    void signalPptNextStep(QString sceneId, QString channelId, QString sourceId);
    // Two answers in one call: set both before the emit, because without a receiver both stay as
    // they were.
    void signalGetMultiPageDocBaseSize(QString sourceId, int &iWidth, int &iHeight);
    void signalSaveAllSourceStatus();
    void signalHideSourceContainer();
    void signalTargetSourceChanged(QString sourceId, QString sourceName, int sourceType, int fileType, bool bPlaying);
    void signalClearTargetSource();
    void signalUpdateTargetAVSourceState(QString sourceId, bool bPlay);
    void signalUpdateTargetSourceName(QString sourceId, QString name);
    void signalTargetSourcePreOperation(QString sourceId);
    void signalTargetSourceNextOperation(QString sourceId);
    void signalTargetSourcePlayOrPause(QString sourceId, bool bPlay);
    void signalTargetSourceOpenSettings(QString sourceId);
    // Path and md5 come before the name. If bOnlineMedia is left out, false is filled in at the
    // emit, so a receiver that takes the argument still gets a value.
    void signalAddLocalFileToNewlyChannel(QString sceneId, QString channelId, int type, QString filePath, QString md5,
                                          QString name, QString suffix, bool bOnlineMedia = false);
    // The strings are ordered differently from the local variant: name, description and suffix,
    // then the address, with no path or md5. A call copied from one to the other has to be
    // rearranged.
    void signalAddCloudFileToNewlyChannel(QString sceneId, QString channelId, int fileType, QString name,
                                          QString description, QString suffix, QString uniqueUrl);
    void signalShowMediaLibWidget(bool bNewChannel, QString strChannelID = QString());
    void signalMediaLibSelectedFile(QString strChannelID, QString strFile);
    void signalTrackSourceOperation(QString sceneId, QString channelId, QString sourceType, QString operationType,
                                    QString sourceFrom = QString());

    // Shared windows and screen mirroring.
    void signalUpdateShareWindowSourceThumbnail(qulonglong capWinId);
    // The window id travels as a plain number and does not keep the window alive, so a receiver
    // has to allow for a window that is already gone.
    void signalShareWindowSourceHide(qulonglong capWinId);
    void signalAnotherAppleMirrorConnected(QString strSceneId, QString strChannelId);
    void signalConfirmedRepaceAppleMirror(QString strSceneId, QString strChannelId);
    void signalCloseWidgetWhenOtherAppleMirrorConnected(QString strSceneId, QString strChannelId);
    void signalUpdateSourceMirrorSelCnt(QString strSourceID);
    void signalShowAirplayClipTooltip(bool bShow, bool bCurClip, bool bTopDirection, QPoint pt);

    // Cameras and camera settings: settings windows, the main camera, per-source effects, avatars.
    void signalShowAVSettingWindow(QString sceneId, QString channelId, QString sourceId, QPoint &ptPos);
    void signalShowCameraSourceSetWindow(QString sceneId, QString channelId, QString sourceId, QPoint &ptPos);
    void signalShowCameraSetWinBySourceID(QString channelId, QString sourceId);
    void signalSwitchMainCameraState(bool bOpen);
    void signalShowMainCameraSettngsWid();
    void signalMainCameraRestoreVisibleState(bool bVisible);
    void signalResetMainCameraFilterSettings(QString sceneId, QString strCurCMR);
    void signalUpdateMainCameraSource(QString strSource);
    void signalUpdateMainCameraVisibleConfig(bool bVisible);
    void signalToShowCameraLostTip();
    void signalCurMainCameraLost();
    // The ByID signals from here on address a camera source by scene, channel and source id, three
    // strings in that order. This header sets no range for the values they carry, so limits have
    // to be kept by emitter and receiver.
    void signalDynamicStickerChangedByID(QString sceneId, QString channelId, QString sourceId, QString stickerPath);
    void signalGridingValueChangedByID(QString sceneId, QString channelId, QString sourceId, int value);
    void signalWhitenValueChangedByID(QString sceneId, QString channelId, QString sourceId, int value);
    void signalThinFaceValueChangedByID(QString sceneId, QString channelId, QString sourceId, int value);
    void signalBeautyEnglishChangedByID(QString sceneId, QString channelId, QString sourceId, int value);
    void signalAlphaChangedByID(QString sceneId, QString channelId, QString sourceId, int value);
    void signalZoomChangedByID(QString sceneId, QString channelId, QString sourceId, int value);
    void signalBrightnessChangedByID(QString sceneId, QString channelId, QString sourceId, int value);
    void signalContrastChangedByID(QString sceneId, QString channelId, QString sourceId, int value);
    void signalSaturationChangedByID(QString sceneId, QString channelId, QString sourceId, int value);
    void signalCameraCircleByID(QString sceneId, QString channelId, QString sourceId, bool bCircle);
    void signalMirrorByID(QString sceneId, QString channelId, QString sourceId, bool bMirror);
    // The path stands before bOpenGreenScreen here and after it in signalCameraGreenScreenByID.
    // The closing ints are similarity, smoothness and colorreduce, in the same order in the four
    // signals that have them.
    void signalVirtualBackImageChangedByID(QString sceneId, QString channelId, QString sourceId, QString strPath,
                                           bool bOpenGreenScreen, int similarity, int smoothness, int colorreduce);
    void signalBlurBackgroundByID(QString sceneId, QString channelId, QString sourceId, bool bOpenGreenScreen,
                                  int similarity, int smoothness, int colorreduce);
    void signalTransparentBackgroundByID(QString sceneId, QString channelId, QString sourceId, bool bOpenGreenScreen,
                                         int similarity, int smoothness, int colorreduce);
    void signalCameraGreenScreenByID(QString sceneId, QString channelId, QString sourceId, bool bOpenGreenScreen,
                                     QString strPath, int similarity, int smoothness, int colorreduce);
    void signalResetCameraSettings(QString sceneId, QString channelId, QString sourceId);
    void signalRemoveCameraSettingsV3D(QString sceneId, QString channelId, QString sourceId);
    void signalRestoreCameraV3DSet(QString sceneId, QString channelId, QString sourceId);
    void signalRemoveCameraV3DConfigSet(QString channelId, QString sourceId);
    void signalPauseCameraV3DSet(QString sceneId, QString channelId, QString sourceId);
    void siganlSetCurrentViewTypeChangedForV3Dset(bool bChanged);
    void signalUpdateCameraShapeConfigSet(QString channelId, QString sourceId, bool bCircle);

    // IP cameras.
    void signalWebCameraUrlChanged(QString triggerSourceId, QString strWebCamId);
    void signalWebCameraNameChanged(QString triggerSourceId, QString strWebCamId);
    void signalWebCameraStateChanged(QString sceneId, QString channelId, QString sourceId, bool bLost);
    void signalWebCameraNeedRestart(QString sceneId, QString channelId, QString sourceId);
    void signalNewIPCamera(QString sceneId, QString channelId, bool bNewChannel = false);

    // Recording, microphone and live streaming.
    void signalRecordingStatusChanged(bool bRecording);
    void signal_notifyRecordingStart();
    void signalPushStreamStatusChanged(bool bIn);
    void signalShowMicrophoneSettngsWid(QPoint pos);
    void signalChangeVoiceSetBtnStyle(mic_state micState);
    void signalNotifyWidVoiceBtnState(mic_state micState);
    void signalRemoveVoiceSetBtnWaveForm();
    void signalShowResolutionSetWid(QPoint pos);
    void signalWillAddLivePlat();
    void signalRefreshLiveChannelList();
    // One string holds the parameters of the push. The answer for a failed start has no argument,
    // so it tells neither the cause nor which push was meant.
    void signalStartMultiLineStreaming(QString params);
    // The push of signalStartMultiLineStreaming could not start.
    void signalStartMultiLineStreamingFailed();
    void signalStopMultiLineStreaming();
    void signalReAuthorize(qlonglong platId);
    void signalDirectSkipToSelectLivePlat();

    // Virtual camera.
    void signalTipAutorifyForVirtualCam();
    void signalStopVirtualCamThread();

    // Publishing and the upload queue.
    void signalOneVideoToPublish(QString taskId, QString strTeamId, QString videoName, int state,
                                 QString strCover = QString());
    // reason: what the presenter is told, empty when nothing is to be said.
    void signalOneVideoFailed(QString taskId, QString reason = QString());
    void signalUpdatePublishProgress(QString taskId, int progress);
    // Six strings in a row. The team id comes fourth here but second in signalOneVideoToPublish,
    // so an argument list cannot be copied between them.
    void signalOneVideoSucceed(QString taskId, QString videoId, QString strVedeoName, QString teamId, QString spaceId,
                               QString strForderId);
    void signalRepublishTaskBegin(QString taskId);
    void signalSaveLocalEnd(QString taskid);
    void signalRetryPublish(QString taskId);
    void signalSaveVideoToLocal(QString taskId, bool bRemovTask = false);
    void signalRemoveTask(QString taskId);
    void signalTrackPublishOperation(QString operationType);

    // Automatic recording of the current scene: requests carry the run token, answers echo it.
    void signalApplyCurrentSceneChannelStates(CurrentSceneAutoRecordToken token, QString sceneId,
                                              QList<CurrentSceneRuntimeChannelState> channelStates,
                                              int documentPageBufferMs);
    // The request above carries a list of channel states, while this answer names one channel and
    // source, so one request can bring several answers. The token shows which run they belong to:
    // an answer of generation 5 is out of date once 6 has started.
    void signalCurrentSceneChannelStateApplied(CurrentSceneAutoRecordToken token, QString sceneId, QString channelId,
                                               QString sourceId);
    void signalCurrentSceneChannelStateApplyFailed(CurrentSceneAutoRecordToken token, QString sceneId,
                                                   QString channelId, QString sourceId, QString reason);
    // Reset, play, stop and cancel are requests sent by the controller; the matching answers are
    // the Reset, Started, Stopped and SessionReleased signals below. An answer repeats scene,
    // channel and source next to the token, so the controller can tell what is being answered.
    void signalResetCurrentSceneMedia(CurrentSceneAutoRecordToken token, QString sceneId, QString channelId,
                                      QString sourceId);
    void signalPlayCurrentSceneMedia(CurrentSceneAutoRecordToken token, QString sceneId, QString channelId,
                                     QString sourceId);
    void signalStopCurrentSceneMedia(CurrentSceneAutoRecordToken token, QString sceneId, QString channelId,
                                     QString sourceId);
    void signalCancelCurrentSceneMediaSession(CurrentSceneAutoRecordToken token, QString sceneId, QString channelId,
                                              QString sourceId);
    void signalCurrentSceneMediaSessionReleased(CurrentSceneAutoRecordToken token, QString sceneId, QString channelId,
                                                QString sourceId);
    void signalCurrentSceneMediaReset(CurrentSceneAutoRecordToken token, QString sceneId, QString channelId,
                                      QString sourceId);
    void signalCurrentSceneMediaStarted(CurrentSceneAutoRecordToken token, QString sceneId, QString channelId,
                                        QString sourceId);
    // Kept apart from signalCurrentSceneMediaStopped: the controller takes the end of the media
    // and a stop in different slots.
    void signalCurrentSceneMediaFinished(CurrentSceneAutoRecordToken token, QString sceneId, QString channelId,
                                         QString sourceId);
    // AutoRecordSession does not connect this answer to the controller, so a pause does not move
    // the run by this path.
    void signalCurrentSceneMediaPaused(CurrentSceneAutoRecordToken token, QString sceneId, QString channelId,
                                       QString sourceId, bool paused);
    // requestedStop tells a stop that was asked for from one that was not, which token and ids
    // alone would not show.
    void signalCurrentSceneMediaStopped(CurrentSceneAutoRecordToken token, QString sceneId, QString channelId,
                                        QString sourceId, bool requestedStop);
    void signalCurrentSceneMediaFailed(CurrentSceneAutoRecordToken token, QString sceneId, QString channelId,
                                       QString sourceId, QString reason, int errorCode);

    // Account, sign-in state, teams and message centre.
    void signalLogout();
    void signalHideUserInfoWidget();
    void signalShowSettingDialog();
    void signalShowPersonInfoInSettings();
    void signalShowMessageCenterDialog(QPoint &pt);
    void signalToSetOneClickRead();
    // Carries the new total, not a difference, so a receiver that missed one emit is right again
    // after the next.
    void signalUpdateUnreadMsgCount(int iTotal);
    void signalNeedRefreshCefViewForMsgCenter();
    void signal_updateNickName(QString strNickName);
    void signal_updateAvatarPix();
    void signalRefreshAccessTokenWithTokenExpired();
    void signalLoginInvalidForDeleteDevice();
    void signalLoginInvalidForModifyPassword();
    void signalMsgWebSocketError(int error);
    void signalMsgWebSocketReconnected();
    void signalIsNotInTheSelectedTeam();
    void signalNeedSwitchToPersonalVersion(QString teamId);
    void signalCurrentTeamChanged(QString teamId, int shipCard);
    // Has the arguments of signalCurrentTeamChanged with the name in between, so shipCard is third
    // here and second there.
    void signalCurrentTeamInfoChanged(QString teamId, QString teamName, int shipCard);

    // Onboarding, help and tips.
    void signalShowStarterUsherWidget();
    void signalLearnMore();
    void signalShowImproveInfoWidget();
    void signalNotifyNoviceGuideClose();
    void signal_showTipMsg(QString strMsg);
    void signalOpenUrlInBrowser(QString url);

private:
    // Private, so that getInstance stays the way to get a hub. A second object would have its own
    // connections, and its emits would not reach receivers connected to the first.
    BridgeConnector();

    // A plain bool without a lock, so it has to be read and written on the same thread.
    bool m_bAppPopWindowShown = false;
};
