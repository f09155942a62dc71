#pragma once

#include "SettingsDataManager.h"
#include "studiodesk/studiopage/DebugLogReport.h"
#include "studiodesk/studiopage/LiveDialogFlow.h"
#include "studiodesk/studiopage/LiveSession.h"
#include "studiodesk/studiopage/MediaLibPickerHost.h"
#include "studiodesk/studiopage/NoviceGuide.h"
#include "studiodesk/studiopage/SettingsWindowHost.h"
#include "studiodesk/studiopage/StudioBoardBinding.h"
#include "studiodesk/studiopage/StudioHotkeys.h"
#include "studiodesk/studiopage/StudioPageTracker.h"
#include "studiodesk/studiopage/StudioPopups.h"
#include "studiodesk/studiopage/StudioRestartPlan.h"
#include "studiodesk/studiopage/StudioZoomView.h"

#include <QMap>
#include <QPointer>
#include <QString>
#include <QVector>
#include <QWidget>

#include <memory>

class AnimationWidget;
class ChannelUsherHost;
class CSceneShowLayoutWidget;
class CSceneShowWidget;
class ExitFlow;
class ExitPrompt;
class FloatLeftContainer;
class SourceStripHolder;
class HelpCenterBtn;
class MainHandleUITestAccess;
class StarterTaskHost;
class NavigateWidget;
class NewToolbar;
class StudioSettingsDialogs;
class AutoRecordSession;
class RecordSession;
class CurrentSceneStoryboardCoordinator;
class CurrentSceneTtsHttpGateway;
class SessionUpkeep;
class QHotkey;
class QHBoxLayout;
class QPaintDevice;
class QPushButton;
class QTime;
class QVBoxLayout;
class VyoTitleBar;
class PrompterWindows;
struct CurrentSceneAutoRecordToken;
struct CurrentSceneAutoRecordTraceContext;

namespace VyoEngine {
class WebProxyEngine;
}

// The studio page, the main window's first page and the controller of the
// studio: the left pane with the logo and the navigation panel, the right
// pane with the title bar and the scene area with its tool bar, the zoom view
// and orientation switches, the pop-ups that close on a click outside them,
// the page's usage events, and the exit: a plain exit asks the main program
// to close, a sign-out restarts the program.
class MainHandleUI : public QWidget
{
    Q_OBJECT

public:
    explicit MainHandleUI(QWidget *parent = nullptr);
    ~MainHandleUI() override;

    // The first run after installation: the newcomer guide opens 1 s after
    // the page is next shown.
    void setRunningState(bool bFirstRun);
    void showNoviceGuideFirstPage() { m_pNoviceGuide->showNoviceGuideFirstPage(); }
    // A countdown or recording is shown.
    bool isRecordStarting() const;
    bool getRecordingState() const;

    // The title bar's "Record Paused" button, which leads back to the clip page.
    void setSwitchClipBtnVisible(bool bShow) { showRecordPausedTip(bShow); }
    void showRecordPausedTip(bool bShow);
    void setTitleBarMaximized(bool bMaximized);
    void clickTitleBarZoom();

    // Before the clip page shows, the scene's media pause and open tools and
    // pickers of the page close.
    void prepareForClipPage();
    // Back from the clip page with the recording paused or ended: what it
    // paused plays on.
    void resumeSceneMedia();
    // Renders the page, children included, into the device at (0, 0).
    void grabPagePixmap(QPaintDevice *device);
    void setSettingsDialogVisible(bool bVisible);
    void closeSettingsDialog();
    // The main window's first show: the current scene comes on screen.
    void showCurrentSceneOnFirstShow() { loadCurrentSceneToShow(); }
    void loadCurrentSceneToShow();
    // Key presses while the studio page is current: its transient pop-ups close.
    void closePopupsOnKeyPress();
    void hidePopupsOnKeyPress() { closePopupsOnKeyPress(); }
    // The current scene's drawing board holds the keyboard: a text being
    // edited or selected items.
    bool isPainterEditing() const;
    // Space and Enter on the studio page reach the current area, unless a
    // page of the newcomer guide is open.
    void onSpaceKeyPressed();
    void onEnterKeyPressed();
    // Puts the open guide 4 px above the top-right corner of the area list's
    // add control, or of the left pane when there is no list.
    void placeChannelUsherWidget();
    // Shift+F while the studio page is current.
    void toggleFullscreenByHotkey();
    void toggleToolbarFullscreen() { toggleFullscreenByHotkey(); }

    // An automatic recording is prepared or runs (true), or gives the manual
    // controls back: orientation, resolution, the scene lists, the content
    // areas and their settings refuse manual changes while locked.
    void setAutoRecordInteractionLocked(bool locked);
    void setAutoRecordLocked(bool locked) { setAutoRecordInteractionLocked(locked); }
    void setAutoRecordUiLocked(bool locked) { setAutoRecordInteractionLocked(locked); }

    // Whether the next exit restarts the program (a sign-out) or only closes.
    void setRestartAfterExit(bool bRestart);

    void setWebLaunchUrl(const QString &strUrl);
    void checkWebLaunchTokenAuthor(const QString &token);
    void checkIsCurrentLiveAuthOperationSuccess(const QString &openId, bool bSuccess);

    // The last step of every exit: closes the program, or after a sign-out
    // quits it and starts a new one with the restart arguments.
    void handleAppExitOrRestart();

    bool isZoomView() const { return m_bIsZoomView; }
    bool isViewPortrait() const { return m_bIsViewPortrait; }
    bool isNoviceGuideShowing() const { return m_pNoviceGuide && m_pNoviceGuide->isShowing(); }
    void setNoviceGuideShowing(bool bShowing) { m_pNoviceGuide->setShowing(bShowing); }
    void setConfirmShowing(bool bShowing) { m_bConfirmShowing = bShowing; }
    void setLiveStreaming(bool bStreaming);

    void applyZoomView(bool zoomIn, bool unused = false);
    void placeBrandButton()
    {
        if (m_pZoomView)
            m_pZoomView->placeBrandButton();
    }
    void placeFloatLeftContainer()
    {
        if (m_pZoomView)
            m_pZoomView->placeContainer();
    }
    void placeHelpCenterBtn();

    // Global hot keys. The text of each type as the settings give it, and the
    // types whose last registration failed; the settings dialog reads them.
    void hotkeyActivatedByType(SettingsDataManager::HOTKEY_TYPE type) { m_pHotkeys->activate(type); }
    void onRecordHotkey();

    // Usage events of the page.
    static void trackLiveStreamEvent(const QString &operation, const QString &serverText, int seconds)
    {
        StudioPageTracker::trackLiveStream(operation, serverText, seconds);
    }
    static void trackVideoPreviewEvent(const QString &operation, const QTime *recordTime);
    void trackPrompterEvent(const QString &operation) { StudioPageTracker::trackPrompter(operation); }
    void trackMessageCenterEvent() { StudioPageTracker::trackMessageCenter(); }
    // The server part of an "rtmp://" push address; empty for any other text.
    static QString parseRtmpHost(const QString &url) { return StudioPageTracker::rtmpHost(url); }
    static CurrentSceneAutoRecordTraceContext traceContextFromToken(const CurrentSceneAutoRecordToken &token);

signals:
    void signalRequestCurrentSceneStoryboard();
    void sig_closeMainWindow();
    // The settings' update check found a newer version to offer.
    void sig_updateOffered(const QString &version, const QString &url, const QString &compatible);
    void releaseParentWidget();
    void setUserInfoSignal(qulonglong uid, QString telephone, QString nickname, QString avatarUrl);
    void stopRecordAndDeleteFile();
    void signal_startRecordTimer(int iTime);
    void signal_stopRecordTimer();
    void signal_setUserInfoUseWebservice(qulonglong uid, QString telephone, QString nickname, QString avatarUrl,
                                         QString strMobile, QString strEmail, QString strCamID);
    void sig_toMinimize();
    void sig_toMaximize();
    void sig_toRestoreSize();
    void sig_toQuitWindow();
    void sig_switchToRecordclipPage();
    void sig_showRecordClipWidget(bool bAutoStop, QString &fileName);
    void signalUpdateTokenWithTokenExpired(QString strAccessToken, QString strRefreshToken);
    // False when the prompter window closes.
    void sig_checkedState(bool bChecked);
    // A live platform's authorisation as a scheme address reported it. Any
    // web page can open such an address: listeners confirm with the web
    // service before they treat the platform as authorised.
    void signalLiveAuthorizeSucc(QString openId, bool bSuccess);

public slots:
    void slot_exitExec();
    // Exits and restarts at once, after what runs has stopped (a forced sign-out).
    void slot_eixtAppImmediately();
    // Ended from outside (Ctrl+C, the desktop session's end): asks nothing,
    // saves as a quit does and closes a running recording whole, for the
    // next start to keep.
    void endOnTermination();
    // The message link's session error: error 0 shows the session-expired notice.
    void slot_recvWebSocketError(int iError);
    void slotLogOut(bool bIsChangeLanguage = false, bool bIsModifyPwd = false);
    // "Report a problem": the uploader sends the logs; a toast tells how it went.
    void slot_reportDebugLogs() { m_pLogReport->start(); }
    // The help menu above the help button, made anew after each close.
    void slot_showHelpCenterMenuDlg();
    void slot_showStarterUsherWidget();
    void slot_abandonRecord(QString strMidDir);
    void slot_continueRecord();
    void slot_finishedRecord();
    void slot_videoDurationChanged(int iDuration);
    void slot_enableContinueRecordBtn(bool bEnable);

    void slotZoomView(bool bZoomIn);
    void slotMakeViewPortrait(bool bPortrait);
    void slotToolBarResized();
    void slotBrandButtonClicked() { m_pZoomView->showContainer(); }
    void slotShowViewPatternWidget() { m_pPopups->showViewPattern(); }
    void slotTeleprompterBtnClicked();
    void slotStartTeleprompter(QString strFilePath);
    void slotShowSwitchTeamWidget() { m_pPopups->showAccountPanel(); }
    // Back to the navigation panel in the left pane: at once when the panel
    // itself asks, with the slide for any other sender.
    void slotShowNavigateWidget();
    // The signed-in user's avatar or nick name changed: the user menu shows it.
    void updateUserAvatar();
    void slot_updateAvatarPix();
    void slot_updateNickName(QString strNickName);
    // The message centre above the anchor, 300 ms after a fresh load.
    void slotShowMessageCenterDlg(QPoint &anchor) { m_pPopups->showMessageCentre(anchor); }
    void slot_updateHotkey(SettingsDataManager::HOTKEY_TYPE eType, QString strKey);
    // The settings dialog: made on the first request, filled and shown, only raised while visible.
    void slotNewSettingsdlgShow();
    // The hub's sign-out request: asks first, then signs out.
    void slotLogoutAsked();
    void slot_trackSettings(QString strVideoQ, QString strLanguage, bool bAutoLogin, QString hotkeyUpdate)
    {
        StudioPageTracker::trackSettings(strVideoQ, strLanguage, bAutoLogin, hotkeyUpdate);
    }
    void slot_toTrackRecordSoundSetting(bool bIsSystemSound) { StudioPageTracker::trackRecordSound(bIsSystemSound); }
    void slot_toOpenSetPhoneNumberWidget();
    void slot_toOpenSetEmailWidget();
    void slotLiveEnterBtnClicked() { m_pLiveDialogs->slot_showLiveChannelList(); }
    // A push to one stream address; no control of the studio calls these.
    void slotToStartLiveStream(QString strUrl) { m_pLiveSession->slotToStartLiveStream(strUrl); }
    void slotToStopLiveStream() { m_pLiveSession->slotToStopLiveStream(); }
    // The camera settings window for a camera source of a content area, or
    // for the current scene's main camera.
    void slotShowCameraSourceSetWindow(QString sceneID, QString channelID, QString sourceID, QPoint &)
    {
        m_pSettingsWindows->showCameraSourceSettings(sceneID, channelID, sourceID);
    }
    void slot_showMainCameraSettngsWid() { m_pSettingsWindows->showMainCameraSettings(); }
    void slot_curMainCameraLost() { m_pSettingsWindows->tellCameraLost(); }
    // The add-source guide for a new area of the scene, beside the area list.
    void slot_showChannelUsherWidget(QString sceneId);
    // The media-library picker for an area, or for the guide's new area.
    void slot_showMediaLibSelWid(bool bNewChannel, QString channelID) { m_pMediaLibPicker->show(bNewChannel, channelID); }
    // A confirmed media-library file: to the area that asked, or to the guide.
    void slotMediaLibFileSelected(QString strFilePath) { m_pMediaLibPicker->handOver(strFilePath); }
    void slot_anotherAppleMirrorConnected(QString strSceneId, QString strChannelId);
    // Renews the session's access token for whoever asked through the
    // message relay; the relay tells every listener how it went.
    void slotRequestUpdateAccessTokenByRefreshToken();
    // The drawing tool bar follows the scene area's boards.
    void slotBindToolbarToCurrentPainter() { m_pBoardBinding->bindCurrentBoard(); }
    void slot_newAddOneScene(QString sceneID) { m_pBoardBinding->attachIfCurrent(sceneID); }
    void slot_switchToExistScene(QString sceneID) { m_pBoardBinding->attachIfCurrent(sceneID); }
    void slot_deleteScene(QString sceneID) { m_pBoardBinding->forgetScene(sceneID); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    friend class ::MainHandleUITestAccess;

    void initStarterTaskConnection();
    void initStoryboardCoordinator();
    void initAutoRecording();
    void initWebService();
    void initHotkeys();
    void initSettingsDialog();
    void initUI();
    void initLeftPane();
    void initNavigateWidget();
    void initRightPane();
    void followSceneOnScreen(int engineSceneId);
    void initFloatLeftContainer();
    void createHelpCenterBtn();
    // Made once, hidden, and shown again for every request.
    void createCameraSetWindow() { m_pSettingsWindows->createCameraSetWindow(); }
    void createTitleBar(QWidget *parent);
    // The record timer and the recording files, with the session they serve.
    void initRecordTimer();
    // The log report and the toast that follows it; needs the record session.
    void initLogReport();
    // The recorder's microphone player and the engine's audio side, once,
    // and the recorder's reports to the session.
    void initRecordAudioResource();
    // The live push and dialogs, with the hub's and the recorder's live
    // requests; needs the scene area and the record session.
    void initLiveStreaming();
    // Push, uploads, recording with its output frames, in this order.
    enum class RunningRecording { Dropped, Kept };
    void stopRunningWork(RunningRecording recording = RunningRecording::Dropped);
    void saveSourceAndRestartApp();
    void clearCurrentAccountAutoLogin();

    StudioHotkeys *m_pHotkeys = nullptr;
    StudioPopups *m_pPopups = nullptr;
    QVBoxLayout *m_pLeftLayout = nullptr;
    AnimationWidget *m_pLeftStack = nullptr;
    NavigateWidget *m_pNavigateWidget = nullptr;
    QWidget *m_pRightWidget = nullptr;
    QHBoxLayout *m_pMainLayout = nullptr;
    QVBoxLayout *m_pRightLayout = nullptr;
    NewToolbar *m_pToolBar = nullptr;
    CSceneShowLayoutWidget *m_pSceneShowLayout = nullptr;
    CSceneShowWidget *m_pSceneShowWidget = nullptr;
    VyoTitleBar *m_pTitleBar = nullptr;
    StudioRestartPlan m_restartPlan;
    VyoEngine::WebProxyEngine *m_pWebProxy = nullptr;
    PrompterWindows *m_pPrompterWindows = nullptr;
    bool m_bIsChineseUi = true;
    int m_nCurrentSceneIndex = 0;
    HelpCenterBtn *m_pHelpCenterBtn = nullptr;
    StarterTaskHost *m_pStarterTaskHost = nullptr;
    NoviceGuide *m_pNoviceGuide = nullptr;
    DebugLogReport *m_pLogReport = nullptr;
    bool m_bIsFirstTimeRunning = false;
    bool m_bShowGuideOnShow = false;
    QPushButton *m_pBrandButton = nullptr;
    FloatLeftContainer *m_pFloatLeftContainer = nullptr;
    std::unique_ptr<StudioZoomView> m_pZoomView;
    SourceStripHolder *m_pSourceStrips = nullptr;
    StudioBoardBinding *m_pBoardBinding = nullptr;
    QWidget *m_pLeftWidget = nullptr;
    bool m_bIsZoomView = false;
    bool m_bIsLiveStreaming = false;
    bool m_bIsViewPortrait = false;
    bool m_bConfirmShowing = false;
    StudioSettingsDialogs *m_pSettingsDialogs = nullptr;
    bool m_bPreparationLocked = false;
    RecordSession *m_pRecordSession = nullptr;
    AutoRecordSession *m_pAutoRecordSession = nullptr;
    LiveSession *m_pLiveSession = nullptr;
    LiveDialogFlow *m_pLiveDialogs = nullptr;
    ExitFlow *m_pExitFlow = nullptr;
    ExitPrompt *m_pExitPrompt = nullptr;
    SessionUpkeep *m_pSessionUpkeep = nullptr;
    ChannelUsherHost *m_pChannelUsher = nullptr;
    MediaLibPickerHost *m_pMediaLibPicker = nullptr;
    SettingsWindowHost *m_pSettingsWindows = nullptr;
    CurrentSceneStoryboardCoordinator *m_pStoryboardCoordinator = nullptr;
    CurrentSceneTtsHttpGateway *m_pStoryboardTtsGateway = nullptr;
    const QString m_strResourceDir = QStringLiteral(":/res/resources/newui/mainui");
};
