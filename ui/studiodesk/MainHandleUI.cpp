/*
 * Assembles the studio's main page and joins its parts: the left pane with the navigation stack,
 * the right pane with title bar, scene area and toolbar, and helper objects for recording, live
 * push, settings, hotkeys, sign-in and leaving. Many slots only forward to one of these helpers,
 * and requests from elsewhere arrive as BridgeConnector signals. Leaving runs in a fixed order:
 * m_restartPlan learns the reason, running work stops, the scene is saved, ExitFlow reports
 * readyToLeave, and handleAppExitOrRestart() closes the window or restarts the program.
 */
#include "MainHandleUI.h"

#include "studiodesk/AnimationWidget.h"
#include "studiodesk/BridgeConnector.h"
#include "CoreEngine.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/FloatLeftContainer.h"
#include "LoginObject.h"
#include "studiodesk/NavigateWidget.h"
#include "studiodesk/StudioWidgetLook.h"
#include "SystemStatus.h"
#include "studiodesk/VideoSourceManager.h"
#include "VyoExternalMediaManager.h"
#include "studiodesk/VyoTitleBar.h"
#include "WebProxyEngine.h"
#include "studiodesk/channelmanager/mirrorDataManager.h"
#include "studiodesk/channelmanager/NewChannelUsherWidget.h"
#include "studiodesk/filetransfermanager/FileSourceTransferManager.h"
#include "studiodesk/publish/UploadManager.h"
#include "studiodesk/recordmanager/maskWidget.h"
#include "studiodesk/recordmanager/recordVideoManager.h"
#include "studiodesk/CurrentSceneAutoRecordToken.h"
#include "studiodesk/sceneshow/CSceneShowLayoutWidget.h"
#include "studiodesk/sceneshow/CSceneShowWidget.h"
#include "studiodesk/share/WebCamSourceManager.h"
#include "studiodesk/startertask/HelpCenterBtn.h"
#include "studiodesk/startertask/StarterTaskHost.h"
#include "studiodesk/storyboard/CurrentSceneAutoRecordController.h"
#include "studiodesk/storyboard/CurrentSceneAutoRecordTrace.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardCoordinator.h"
#include "studiodesk/storyboard/CurrentSceneSubtitleLayout.h"
#include "studiodesk/storyboard/CurrentSceneTtsHttpGateway.h"
#include "studiodesk/studiopage/AutoRecordSession.h"
#include "studiodesk/studiopage/ChannelUsherHost.h"
#include "studiodesk/studiopage/ExitFlow.h"
#include "studiodesk/studiopage/ExitPrompt.h"
#include "studiodesk/studiopage/PageHubHandlers.h"
#include "studiodesk/studiopage/RecordNotices.h"
#include "studiodesk/studiopage/RecordSession.h"
#include "studiodesk/studiopage/SessionUpkeep.h"
#include "studiodesk/studiopage/SourceStripHolder.h"
#include "studiodesk/studiopage/StudioLeave.h"
#include "studiodesk/studiopage/StudioPageLayout.h"
#include "studiodesk/studiopage/StudioSettingsDialogs.h"
#include "studiodesk/teammanager/TeamManager.h"
#include "studiodesk/teleprompter/PrompterWindows.h"
#include "studiodesk/toolbar/microphonePropertyManager.h"
#include "studiodesk/toolbar/NewToolbar.h"
#include "studiodesk/userinfoandset/AvatarFetch.h"
#include "vyoimage/OpenglImageManager.h"
#include "VyoPainterBase/VyoGraphicsViewBase.h"

#include <QApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const int kTitleBarHeight = 40;
const int kNoviceGuideDelayMs = 1000;

} // namespace

// The order of the init calls carries dependencies, because later steps copy pointers that earlier
// ones set. initUI() makes the scene area and toolbar that initRecordTimer() hands to the record
// session; that session is then needed by initAutoRecording(), initRecordAudioResource(),
// initLiveStreaming() and initSettingsDialog(). The last of these also takes m_pHotkeys, so
// initHotkeys() comes before it.
MainHandleUI::MainHandleUI(QWidget *parent)
    : QWidget(parent)
{
    SettingsDataManager *settings = SettingsDataManager::Instance();
    CurrentSceneSubtitleLayout::setSubtitleBaseFontSize(settings->subtitleBaseFontSize());
    // The store loads on the first lookup, so a main camera restored at
    // start finds its IP camera again.
    settings->setWebCamIdLookup(
        [](const QString &url) { return WebCamSourceManager::getInstance()->webCamIdByUrl(url); });
    settings->setWebCamAddressKeeping(WebCamSourceManager::settingsAddressKeeping());
    m_pChannelUsher = new ChannelUsherHost(this);
    m_pMediaLibPicker = new MediaLibPickerHost(this, m_pChannelUsher);
    // The left stack and the scene area are not built yet. The lambdas read the members when they
    // are called, whereas plain pointers passed here would keep their present value.
    m_pSettingsWindows = new SettingsWindowHost(
        this, [this] { return static_cast<QWidget *>(m_pLeftStack); }, [this] { return m_pSceneShowWidget; });
    m_pPrompterWindows = new PrompterWindows(this);
    initStoryboardCoordinator();
    connect(m_pPrompterWindows, &PrompterWindows::checkedState, this, &MainHandleUI::sig_checkedState);
    initStarterTaskConnection();
    initWebService();
    m_bIsChineseUi = StudioWidgetLook::isChineseInterface();
    // The panes are built with the names the cameras give now.
    VideoSourceManager::getInstance()->takeDeviceNames();
    initUI();
    // Takes the navigation widget and toolbar that initUI() has just made, and the language flag
    // read above.
    m_pNoviceGuide = new NoviceGuide(this, m_pNavigateWidget, m_pToolBar, m_bIsChineseUi);
    initRecordTimer();
    initAutoRecording();
    initLogReport();
    // Needs the notices of the session made in initRecordTimer() and the four widgets made in
    // initUI().
    new PageHubHandlers(
        {m_pRecordSession->notices(), m_pFloatLeftContainer, m_pBrandButton, m_pLeftWidget, m_pSceneShowWidget}, this);
    initRecordAudioResource();
    initLiveStreaming();
    SystemStatus::instance()->startCheckStatus();
    initHotkeys();
    initSettingsDialog();
    createHelpCenterBtn();
    createCameraSetWindow();
    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(hub, &BridgeConnector::signalShowCameraSourceSetWindow, this, &MainHandleUI::slotShowCameraSourceSetWindow);
    connect(hub, &BridgeConnector::signalShowMainCameraSettngsWid, this, &MainHandleUI::slot_showMainCameraSettngsWid);
    connect(hub, &BridgeConnector::signalCurMainCameraLost, this, &MainHandleUI::slot_curMainCameraLost);
    connect(hub, &BridgeConnector::signalShowChannelUsherWidget, this, &MainHandleUI::slot_showChannelUsherWidget);
    connect(hub, &BridgeConnector::signalShowMediaLibWidget, this, &MainHandleUI::slot_showMediaLibSelWid);
    connect(hub, &BridgeConnector::signalShowNavigateWidget, this, &MainHandleUI::slotShowNavigateWidget);
    connect(hub, &BridgeConnector::signalAnotherAppleMirrorConnected, this,
            &MainHandleUI::slot_anotherAppleMirrorConnected);
    m_pSettingsWindows->connectHub();
    // Restoring goes through applyZoomView() and not slotZoomView(), so a start in zoom view is
    // neither tracked as a user action nor written back to the settings. It comes last because it
    // passes on the help button, which createHelpCenterBtn() has made by now.
    if (settings->isZoomView())
        applyZoomView(true);
}

MainHandleUI::~MainHandleUI()
{
    // The filter sits on the whole application. It goes first, so that no press reaches
    // eventFilter() while the objects it uses are being taken down.
    qApp->removeEventFilter(this);
    // A QObject deleted by hand leaves its parent's list of children, so the base destructor does
    // not delete it a second time.
    delete m_pPrompterWindows;
    m_pSettingsWindows->deleteCameraSetWindow();
    m_pLeftLayout->deleteLater();
    m_pLeftLayout = nullptr;
    m_pRightLayout->deleteLater();
    m_pRightLayout = nullptr;
    SystemStatus::instance()->stopCheckStatus();
    SystemStatus::instance()->release();
}

// Recording and the output picture follow the engine scene on screen.
void MainHandleUI::followSceneOnScreen(int engineSceneId)
{
    // initRightPane() connects this method before initRecordTimer() makes the session, hence the
    // test below. The index kept here is also the one stopRunningWork() passes to
    // stopGenRecordFrame().
    m_nCurrentSceneIndex = engineSceneId;
    if (m_pRecordSession)
        m_pRecordSession->setCurrentSceneIndex(engineSceneId);
    recordVideoManager::getInstance()->setSceneIndex(engineSceneId);
}

// Needs m_pSettingsWindows, which receives the coordinator's request for channel settings. A
// storyboard request travels from the record session through the page's own
// signalRequestCurrentSceneStoryboard to the coordinator, so the session needs no pointer to it;
// the first half of that chain is connected in initRecordTimer().
void MainHandleUI::initStoryboardCoordinator()
{
    m_pStoryboardCoordinator = new CurrentSceneStoryboardCoordinator(this, this);
    m_pStoryboardTtsGateway = new CurrentSceneTtsHttpGateway(SessionUpkeep::speechConfiguration(), nullptr, this);
    m_pStoryboardCoordinator->setTtsGateway(m_pStoryboardTtsGateway);
    connect(m_pStoryboardCoordinator, &CurrentSceneStoryboardCoordinator::requestChannelSettings, m_pSettingsWindows,
            &SettingsWindowHost::slotShowStoryboardChannelSettings);
    connect(this, &MainHandleUI::signalRequestCurrentSceneStoryboard, m_pStoryboardCoordinator,
            &CurrentSceneStoryboardCoordinator::openCurrentSceneStoryboard);
}

// The automatic run's road: the run controller, the narration and its
// captions, the hub's requests and the page's recording road.
void MainHandleUI::initAutoRecording()
{
    // The parts are copied as they stand now, so the coordinator, the scene area and the record
    // session must exist already. The run does not lock the page itself: it asks by signal, and
    // setAutoRecordInteractionLocked() carries it out.
    AutoRecordSession::Parts parts;
    parts.record = m_pRecordSession;
    parts.coordinator = m_pStoryboardCoordinator;
    parts.sceneArea = m_pSceneShowWidget;
    m_pAutoRecordSession = new AutoRecordSession(parts, this);
    connect(m_pAutoRecordSession, &AutoRecordSession::interactionLockRequested, this,
            &MainHandleUI::setAutoRecordInteractionLocked);
}

// The task tip above the help button is the way into the newcomer tasks.
void MainHandleUI::initStarterTaskConnection()
{
    m_pStarterTaskHost = new StarterTaskHost(this);
    m_pStarterTaskHost->connectTasks();
    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(hub, &BridgeConnector::signalShowStarterUsherWidget, this, &MainHandleUI::slot_showStarterUsherWidget);
    connect(hub, &BridgeConnector::signalLearnMore, this, &MainHandleUI::slot_showHelpCenterMenuDlg);
}

// Once a run, on a first start, when the pointer first enters a channel item.
void MainHandleUI::slot_showStarterUsherWidget()
{
    // The flag falls only once these tests are passed. A request made in zoom view therefore does
    // not use up the one showing, and a later one can still succeed.
    if (!m_bIsFirstTimeRunning || m_bIsZoomView || !m_pLeftWidget)
        return;
    m_bIsFirstTimeRunning = false;
    // The point is the top right corner of the left pane on the screen: for a pane 280 wide, local
    // (280, 0) turned into global coordinates.
    m_pStarterTaskHost->showStarterUsher(m_pLeftWidget->mapToGlobal(QPoint(m_pLeftWidget->width(), 0)));
}

// The client's requests and their answers come with the sign-in upkeep. A
// signed-in user works in a team from here on.
void MainHandleUI::initWebService()
{
    // Made first, because both the exit flow and the session upkeep are built on this proxy.
    m_pWebProxy = VyoEngine::WebProxyEngine::createInstance(this);
    m_pExitFlow = new ExitFlow(m_pWebProxy, this);
    connect(m_pExitFlow, &ExitFlow::readyToLeave, this, &MainHandleUI::handleAppExitOrRestart);
    m_pExitPrompt = new ExitPrompt(this, StudioWidgetLook::isChineseInterface());
    // The confirmed quit goes on from here, not from slot_exitExec(), which only asks. The plan
    // hears of the answer before work is stopped and saved, as saving leads on to the exit that
    // reads the plan.
    connect(m_pExitPrompt, &ExitPrompt::quitConfirmed, this, [this](bool keepSignInAddress) {
        m_restartPlan.quitConfirmed(keepSignInAddress);
        stopRunningWork();
        saveSourceAndRestartApp();
    });
    // slotLogOut() and the forced close write into the plan before the user is asked, so the plan
    // has to hear of a refusal too.
    connect(m_pExitPrompt, &ExitPrompt::quitDeclined, this, [this] {
        emit BridgeConnector::getInstance()->signalHideUserInfoWidget();
        m_restartPlan.quitDeclined();
    });
    m_pSessionUpkeep = new SessionUpkeep(this, m_pWebProxy);
    connect(m_pSessionUpkeep, &SessionUpkeep::signOutAsked, this, [this] { slotLogOut(false, false); });
    // The second argument is what makes slotLogOut() forget the automatic sign-in. An expired
    // session and a changed password both pass true; the plain sign-out above passes false.
    connect(m_pSessionUpkeep, &SessionUpkeep::expiredSignOutAsked, this, [this] { slotLogOut(false, true); });
    connect(m_pSessionUpkeep, &SessionUpkeep::passwordSignOutAsked, this, [this] {
        closeSettingsDialog();
        slotLogOut(false, true);
    });
    connect(BridgeConnector::getInstance(), &BridgeConnector::signalMsgWebSocketError, this,
            &MainHandleUI::slot_recvWebSocketError);
    m_pSessionUpkeep->connectHub();
    // This sign-out cannot be declined: slot_eixtAppImmediately() goes straight to stopping and
    // saving without the exit prompt.
    connect(m_pSessionUpkeep, &SessionUpkeep::deviceSignOutAsked, this, [this](bool signOut) {
        m_restartPlan.setSignOutOnRestart(signOut);
        slot_eixtAppImmediately();
    });
    // The restarted program signs in with the web page's address.
    connect(m_pSessionUpkeep, &SessionUpkeep::switchAccountAsked, this, [this] {
        m_restartPlan.signInWithWebLaunchAddress();
        slotLogOut(false, false);
    });
    connect(BridgeConnector::getInstance(), &BridgeConnector::signalRefreshAccessTokenWithTokenExpired, this,
            &MainHandleUI::slotRequestUpdateAccessTokenByRefreshToken);
    if (VyoEngine::CoreEngine::instance()->getLoginObject()->haveLogin())
        TeamManager::instance()->adoptCurrentTeam();
    // The user details pass through the page's own signal on their way to CoreEngine. The avatar
    // takes the opposite direction, from CoreEngine to updateUserAvatar().
    connect(m_pSessionUpkeep, &SessionUpkeep::userInfoArrived, this, &MainHandleUI::signal_setUserInfoUseWebservice);
    connect(this, &MainHandleUI::signal_setUserInfoUseWebservice, VyoEngine::CoreEngine::instance(),
            &VyoEngine::CoreEngine::setUserInfoUseWebservice);
    connect(VyoEngine::CoreEngine::instance(), &VyoEngine::CoreEngine::signalUserAvatarGet, this,
            &MainHandleUI::updateUserAvatar);
    new AvatarFetch(this);
    // Asked last, when the receivers above are connected, so that an answer finds them in place.
    m_pSessionUpkeep->requestSessionDetails();
}

void MainHandleUI::slotRequestUpdateAccessTokenByRefreshToken()
{
    m_pSessionUpkeep->renew();
}

void MainHandleUI::initHotkeys()
{
    m_pHotkeys = new StudioHotkeys(this);
    // A lambda, so that the two conditions are read when the hotkeys ask and not once at set-up.
    m_pHotkeys->setQuietTest([this] { return m_bConfirmShowing || isNoviceGuideShowing(); });
    // Only the record key is acted on here; other types pass through this handler without effect.
    // setUp() follows once the test and the handler are in place.
    connect(m_pHotkeys, &StudioHotkeys::fired, this, [this](SettingsDataManager::HOTKEY_TYPE type) {
        if (type == SettingsDataManager::HOTKEY_RECORD)
            onRecordHotkey();
    });
    m_pHotkeys->setUp();
}

void MainHandleUI::initUI()
{
    setObjectName(QStringLiteral("MainWindow"));
    mirrorDataManager::connectReceiverSettings();
    m_pMainLayout = StudioPageLayout::pageRow(this);
    m_pLeftWidget = StudioPageLayout::leftPane(this);
    initLeftPane();
    m_pMainLayout->addWidget(m_pLeftWidget);
    m_pRightWidget = StudioPageLayout::rightPane(this);
    initRightPane();
    m_pMainLayout->addWidget(m_pRightWidget);
    m_pPopups = new StudioPopups(this, m_pNavigateWidget);
    connect(m_pPopups, &StudioPopups::reportLogsAsked, this, &MainHandleUI::slot_reportDebugLogs);
    connect(m_pPopups, &StudioPopups::zoomViewAsked, this, &MainHandleUI::slotZoomView);
    connect(m_pPopups, &StudioPopups::orientationAsked, this, &MainHandleUI::slotMakeViewPortrait);

    m_pBrandButton = StudioZoomView::createBrandButton(this);
    connect(m_pBrandButton, &QPushButton::clicked, this, &MainHandleUI::slotBrandButtonClicked);
    initFloatLeftContainer();
    // The zoom view gets plain pointers to five widgets, so the panes, the brand button and the
    // floating container have to be made before it.
    m_pZoomView = std::make_unique<StudioZoomView>(
        StudioZoomView::Widgets{this, m_pMainLayout, m_pLeftWidget, m_pBrandButton, m_pFloatLeftContainer});
    // From here on eventFilter() can run for a press anywhere in the program. It uses m_pPopups
    // and m_pZoomView without a test, so both are created first.
    qApp->installEventFilter(this);
    // Start value for the comparison in slotMakeViewPortrait(), which ignores a request for the
    // orientation already in force.
    m_bIsViewPortrait = SettingsDataManager::Instance()->isViewPortrait();
}

void MainHandleUI::initLeftPane()
{
    // The stack comes back through the last argument. initNavigateWidget() uses it as parent and
    // adds a page to it, so this call has to be first.
    m_pLeftLayout = StudioPageLayout::fillLeftPane(m_pLeftWidget, m_strResourceDir, &m_pLeftStack);
    initNavigateWidget();
    m_pLeftLayout->addWidget(m_pLeftStack, 1);
}

void MainHandleUI::initNavigateWidget()
{
    m_pNavigateWidget = new NavigateWidget(EpisodeInfoManager::getInstance(), m_pLeftStack);
    connect(m_pNavigateWidget, &NavigateWidget::signalShowSwitchTeamWidget, this,
            &MainHandleUI::slotShowSwitchTeamWidget);
    connect(BridgeConnector::getInstance(), &BridgeConnector::signal_updateAvatarPix, this,
            &MainHandleUI::slot_updateAvatarPix);
    connect(BridgeConnector::getInstance(), &BridgeConnector::signal_updateNickName, this,
            &MainHandleUI::slot_updateNickName);
    connect(BridgeConnector::getInstance(), &BridgeConnector::signalShowMessageCenterDialog, this,
            &MainHandleUI::slotShowMessageCenterDlg);
    // slotShowNavigateWidget() takes index 0 for the navigation page, so this page must be added
    // ahead of the others.
    m_pLeftStack->setCurrentPage(m_pLeftStack->addPage(m_pNavigateWidget));
}

void MainHandleUI::slotShowNavigateWidget()
{
    if (!m_pLeftStack || m_pLeftStack->currentIndex() == 0)
        return;
    // sender() is the object whose signal is being delivered, and null in a plain call. The hub
    // signal connected in the constructor therefore takes the animated way; only a signal of the
    // navigation widget itself switches at once.
    if (sender() == m_pNavigateWidget)
        m_pLeftStack->setCurrentPage(0);
    else
        m_pLeftStack->startAnimation(0);
}

void MainHandleUI::initRightPane()
{
    m_pRightLayout = StudioPageLayout::rightColumn(m_pRightWidget);
    createTitleBar(m_pRightWidget);
    m_pRightLayout->addWidget(m_pTitleBar);
    m_pRightLayout->addSpacing(8);

    m_pSceneShowLayout = StudioPageLayout::sceneArea(m_pRightWidget);
    connect(m_pSceneShowLayout, &CSceneShowLayoutWidget::signal_toolBarResized, this,
            &MainHandleUI::slotToolBarResized);
    m_pRightLayout->addWidget(m_pSceneShowLayout, 1);
    // The scene area and the toolbar are not created by the page; both are fetched from the layout
    // widget that holds them, and the rest of the page works with these two pointers.
    m_pSceneShowWidget = m_pSceneShowLayout->getSceneShowWidget();
    m_pToolBar = m_pSceneShowLayout->getToolbar();

    // A transition's frames tell of the scene switched to; a scene shown for
    // the first time gets its canvas without a transition, and only the
    // canvas tells of it.
    connect(m_pSceneShowWidget, &CSceneShowWidget::sig_currentSceneShowImage, this, &MainHandleUI::followSceneOnScreen);
    connect(BridgeConnector::getInstance(), &BridgeConnector::signalSetCurSDKSceneID, this,
            &MainHandleUI::followSceneOnScreen);
    // Without a toolbar the board binding, the source strips and the scene add, switch and delete
    // connections are left out. The two connections above stand, so the scene on screen is still
    // followed.
    if (!m_pToolBar)
        return;
    connect(m_pToolBar, &NewToolbar::signal_zoomViewChanged, this, &MainHandleUI::slotZoomView);
    connect(m_pToolBar, &NewToolbar::sig_sceneLayoutTypeChanged, this, &MainHandleUI::slotMakeViewPortrait);
    connect(m_pToolBar, &NewToolbar::sig_teleprompterClicked, this, &MainHandleUI::slotTeleprompterBtnClicked);
    m_pBoardBinding = new StudioBoardBinding(m_pSceneShowWidget, m_pToolBar, this);
    connect(m_pToolBar, &NewToolbar::signal_bindToolbarToPainter, this, &MainHandleUI::slotBindToolbarToCurrentPainter);
    connect(m_pSceneShowWidget, &CSceneShowWidget::sig_newAddOneScene, this, &MainHandleUI::slot_newAddOneScene);
    connect(m_pSceneShowWidget, &CSceneShowWidget::sig_switchToExistScene, this,
            &MainHandleUI::slot_switchToExistScene);
    connect(m_pSceneShowWidget, &CSceneShowWidget::sig_deleteScene, this, &MainHandleUI::slot_deleteScene);
    m_pSourceStrips = new SourceStripHolder(m_pSceneShowWidget, m_pToolBar, this);
}

void MainHandleUI::initFloatLeftContainer()
{
    m_pFloatLeftContainer = StudioZoomView::createContainer(this);
}

void MainHandleUI::slot_showHelpCenterMenuDlg()
{
    m_pPopups->showHelpMenu(m_pHelpCenterBtn);
}

void MainHandleUI::createHelpCenterBtn()
{
    m_pHelpCenterBtn = new HelpCenterBtn(this);
    connect(m_pHelpCenterBtn, &HelpCenterBtn::sig_clicked, this, &MainHandleUI::slot_showHelpCenterMenuDlg);
    // The host gets the button before it is placed, because placeHelpCenterBtn() ends by having
    // the host place its task tip.
    m_pStarterTaskHost->setHelpButton(m_pHelpCenterBtn);
    placeHelpCenterBtn();
}

// Needs the scene area: the recording's bubbles float over it.
void MainHandleUI::initRecordTimer()
{
    RecordSession::Widgets widgets;
    widgets.page = this;
    widgets.sceneArea = m_pSceneShowWidget;
    widgets.toolBar = m_pToolBar;
    widgets.titleBar = m_pTitleBar;
    m_pRecordSession = new RecordSession(widgets, m_bIsChineseUi, this);
    RecordTimerStatus *timer = m_pRecordSession->timer();
    // Signal to signal: the page emits the timer's and the session's signals again as its own, so
    // a listener needs to know only the page.
    connect(timer, &RecordTimerStatus::signal_startRecordTimer, this, &MainHandleUI::signal_startRecordTimer);
    connect(timer, &RecordTimerStatus::signal_stopRecordTimer, this, &MainHandleUI::signal_stopRecordTimer);
    connect(m_pRecordSession, &RecordSession::signalRequestCurrentSceneStoryboard, this,
            &MainHandleUI::signalRequestCurrentSceneStoryboard);
    connect(m_pRecordSession, &RecordSession::sig_showRecordClipWidget, this, &MainHandleUI::sig_showRecordClipWidget);
    connect(m_pRecordSession, &RecordSession::sig_switchToRecordclipPage, this,
            &MainHandleUI::sig_switchToRecordclipPage);
    // Comes after the connections above, so that nothing the controls set off is missed by the
    // page.
    m_pRecordSession->connectControls();
}

// The push rows of the recorder come with the live road.
void MainHandleUI::initRecordAudioResource()
{
    qInfo() << "HHHHH--MainHandleUI::initRecordAudioResource() call start.";
    recordVideoManager *manager = recordVideoManager::getInstance();
    manager->initAudioPlayer();
    VyoExternalMediaManager::instance()->startPlayerAudio(0);
    // Connected by text, so the names are looked up at run time. Renaming the signal or the slot
    // still compiles, and the connection then fails with no more than a warning. stopRunningWork()
    // relies on it to drop an unfinished recording.
    connect(this, SIGNAL(stopRecordAndDeleteFile()), manager, SLOT(slotStopRecordAndDeleteFile()));
    m_pRecordSession->connectRecorder(manager);
    qInfo() << "HHHHH--MainHandleUI::initRecordAudioResource() call end.";
}

// Ties the push to the rest of the page. setLiveStreaming() also calls m_pSettingsDialogs, which
// the constructor makes a few steps later, so the first change of the push state has to come after
// initSettingsDialog().
void MainHandleUI::initLiveStreaming()
{
    LiveSession::Widgets widgets;
    widgets.sceneArea = m_pSceneShowWidget;
    widgets.toolBar = m_pToolBar;
    m_pLiveSession = new LiveSession(widgets, this);
    m_pLiveDialogs = new LiveDialogFlow(this);
    LiveSession *session = m_pLiveSession;
    connect(session, &LiveSession::pushStateChanged, this, &MainHandleUI::setLiveStreaming);
    // Receivers in the same thread run in the order they were connected: when a push ends, the
    // record session first applies its pending resolution, and then the dialogs close the hidden
    // channel list.
    connect(session, &LiveSession::pushEnded, m_pRecordSession, &RecordSession::applyPendingResolution);
    connect(session, &LiveSession::pushEnded, m_pLiveDialogs, &LiveDialogFlow::closeHiddenChannelList);
    connect(m_pLiveDialogs, &LiveDialogFlow::signalStartLiving, session, &LiveSession::slotStartLiving);
    // Carries the result of an authorization to the dialogs;
    // checkIsCurrentLiveAuthOperationSuccess() emits the page's signal.
    connect(this, &MainHandleUI::signalLiveAuthorizeSucc, m_pLiveDialogs, &LiveDialogFlow::signalLiveAuthorizeSucc);
    session->connectRequests();
    if (m_pToolBar)
        connect(m_pToolBar, &NewToolbar::sig_liveEnterBtnClicked, this, &MainHandleUI::slotLiveEnterBtnClicked);
}

// The manual controls while an automatic run is prepared or runs: the flag
// first, then every widget under the page that exists now, one trace line.
void MainHandleUI::setAutoRecordInteractionLocked(bool locked)
{
    // The flag also makes slotMakeViewPortrait() refuse to turn the view while a run is prepared.
    m_bPreparationLocked = locked;
    m_pRecordSession->setPreparationLocked(locked);
    // Enabled only when neither reason to block holds. Lifting the lock during a recording gives
    // !(false || true), so the button stays disabled.
    if (m_pToolBar)
        m_pToolBar->setViewAdjustBtnEnabled(!(locked || m_pRecordSession->isRecording()));
    // A picker opened before the lock could still take a choice during the run, so it is closed.
    if (locked)
        m_pRecordSession->closeResolutionPicker();
    m_pSettingsWindows->setAutoRecordLocked(locked);
    m_pAutoRecordSession->lockAreaLists(this, locked);
}

void MainHandleUI::createTitleBar(QWidget *parent)
{
    // A second call keeps the bar there is; building another would leave the first one behind with
    // its connections.
    if (m_pTitleBar)
        return;
    m_pTitleBar = new VyoTitleBar(parent);
    m_pTitleBar->setFixedHeight(kTitleBarHeight);
    connect(m_pTitleBar, &VyoTitleBar::sig_minBtnClicked, this, &MainHandleUI::sig_toMinimize);
    connect(m_pTitleBar, &VyoTitleBar::sig_maxBtnClicked, this, &MainHandleUI::sig_toMaximize);
    connect(m_pTitleBar, &VyoTitleBar::sig_restoreBtnClicked, this, &MainHandleUI::sig_toRestoreSize);
    connect(m_pTitleBar, &VyoTitleBar::sig_quitBtnClicked, this, [this] {
        // Saved before the signal goes out, since directly connected receivers run inside the emit
        // and may already begin to close the window.
        microphonePropertyManager::getInstance()->saveMicrophoneConfig();
        emit sig_toQuitWindow();
    });
    connect(m_pTitleBar, &VyoTitleBar::sig_switchClipBtnClicked, this, &MainHandleUI::sig_switchToRecordclipPage);
}

void MainHandleUI::setRunningState(bool bFirstRun)
{
    qInfo() << "setRunningState,m_bIsFirstTimeRunning=" << bFirstRun;
    // One first start feeds two separate offers. The starter usher clears the first flag and
    // showEvent() the second, so showing one does not use up the other. The second has to be set
    // before the page is first shown to count for that show.
    m_bIsFirstTimeRunning = bFirstRun;
    m_bShowGuideOnShow = bFirstRun;
}

// Success only when the uploader finished; a failure toast otherwise.
void MainHandleUI::initLogReport()
{
    m_pLogReport = new DebugLogReport(this);
    connect(m_pLogReport, &DebugLogReport::finished, this, [this](bool uploaded) {
        if (uploaded)
            m_pRecordSession->notices()->showExceptionToast(
                tr("Thank you :) Your debug logs have been uploaded successfully."), RecordNotices::ToastSuccess);
        else
            m_pRecordSession->notices()->showExceptionToast(
                tr("Your debug logs could not be uploaded, please try again later."), RecordNotices::ToastError);
    });
}

// The guide is offered once a run, after the first show that follows a
// first start.
void MainHandleUI::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_bShowGuideOnShow)
        return;
    // Cleared before the timer starts, so hiding and showing the page again within the delay does
    // not start a second one. With the page as context, the timer's call is dropped if the page is
    // gone by then.
    m_bShowGuideOnShow = false;
    QTimer::singleShot(kNoviceGuideDelayMs, this, &MainHandleUI::showNoviceGuideFirstPage);
}

bool MainHandleUI::isRecordStarting() const
{
    return m_pRecordSession->isRecordSessionActive();
}

void MainHandleUI::showRecordPausedTip(bool bShow)
{
    // What is switched here is the session's button for going to the clip page.
    m_pRecordSession->setSwitchClipBtnVisible(bShow);
}

void MainHandleUI::setLiveStreaming(bool bStreaming)
{
    // The page's own copy is what makes onRecordHotkey() ignore the key during a push.
    m_bIsLiveStreaming = bStreaming;
    m_pRecordSession->setLiveStreaming(bStreaming);
    m_pSettingsDialogs->setLiveStreaming(bStreaming);
}

void MainHandleUI::setTitleBarMaximized(bool bMaximized)
{
    if (m_pTitleBar)
        m_pTitleBar->setMaximizedState(bMaximized);
}

void MainHandleUI::clickTitleBarZoom()
{
    if (m_pTitleBar)
        m_pTitleBar->slot_zoomBtnClicked();
}

// The scene's media stop with the channels' playback road.
void MainHandleUI::prepareForClipPage()
{
    if (m_pSceneShowWidget)
        m_pSceneShowWidget->stopMediaOfCurrentScene();
    if (m_pToolBar)
        m_pToolBar->hideDrawingToolPopups();
}

void MainHandleUI::resumeSceneMedia()
{
    // Counterpart of prepareForClipPage(). slot_abandonRecord() and slot_finishedRecord() run it
    // before they pass the call on; slot_continueRecord() does not.
    if (m_pSceneShowWidget)
        m_pSceneShowWidget->resumeMediaOfCurrentScene();
}

void MainHandleUI::grabPagePixmap(QPaintDevice *device)
{
    if (!device)
        return;
    // An empty region stands for the whole widget. DrawChildren is what brings in the panes;
    // without it only the page's own painting would reach the device.
    render(device, QPoint(0, 0), QRegion(), RenderFlags(DrawWindowBackground | DrawChildren));
}

void MainHandleUI::setSettingsDialogVisible(bool bVisible)
{
    m_pSettingsDialogs->setVisibleWithMainWindow(bVisible);
}

void MainHandleUI::closeSettingsDialog()
{
    m_pSettingsDialogs->close();
}

void MainHandleUI::initSettingsDialog()
{
    m_pSettingsDialogs = new StudioSettingsDialogs({this, m_pHotkeys, m_pRecordSession}, this);
    // The lookup holds a QPointer, which turns null when the dialogs object is destroyed. A
    // question asked during teardown then gets null instead of following a dead pointer.
    QPointer<StudioSettingsDialogs> dialogs = m_pSettingsDialogs;
    m_pSessionUpkeep->setSettingsDialogLookup([dialogs] { return dialogs ? dialogs->dialog() : nullptr; });
    // The first argument marks a restart for changed settings, so the automatic sign-in is kept.
    connect(m_pSettingsDialogs, &StudioSettingsDialogs::restartAsked, this, [this] { slotLogOut(true, false); });
    connect(m_pSettingsDialogs, &StudioSettingsDialogs::updateOffered, this, &MainHandleUI::sig_updateOffered);
    // The restart is called off first, and the usual exit question still follows.
    connect(m_pSettingsDialogs, &StudioSettingsDialogs::forceCloseAsked, this, [this] {
        m_restartPlan.setRestart(false);
        slot_exitExec();
    });
    connect(BridgeConnector::getInstance(), &BridgeConnector::signalLogout, this, &MainHandleUI::slotLogoutAsked);
}

void MainHandleUI::slotNewSettingsdlgShow()
{
    m_pSettingsDialogs->open();
}

void MainHandleUI::slotLogoutAsked()
{
    // A refusal returns before anything has changed: neither the automatic sign-in nor the restart
    // plan has been touched yet.
    if (!m_pSettingsDialogs->confirmSignOut())
        return;
    // Signed out means signed out: the restarted studio asks who signs in.
    clearCurrentAccountAutoLogin();
    slotLogOut(false, false);
}

void MainHandleUI::slot_toOpenSetPhoneNumberWidget()
{
    m_pSettingsDialogs->openPhoneNumberEditor();
}

void MainHandleUI::slot_toOpenSetEmailWidget()
{
    m_pSettingsDialogs->openEmailEditor();
}

bool MainHandleUI::getRecordingState() const
{
    // Asks the recorder itself, while isRecordStarting() asks the record session. They are two
    // sources, so one cannot stand in for the other without checking how they differ.
    return recordVideoManager::getInstance()->getRecordingState();
}

void MainHandleUI::loadCurrentSceneToShow()
{
    if (!m_pSceneShowWidget)
        return;
    m_pSceneShowWidget->showSceneOfCurrentEpisode();
    qInfo() << "MainHandleUI::loadCurrentSceneToShow scene:" << m_pSceneShowWidget->getCurrentSceneId();
}

bool MainHandleUI::isPainterEditing() const
{
    VyoPainterBase::VyoGraphicsViewBase *board = m_pSceneShowWidget ? m_pSceneShowWidget->getCurrentPainter() : nullptr;
    // A selected item counts as editing, even when no text is being typed. Without a scene area or
    // a current painter the answer is false.
    return board && (board->isEditingText() || board->getSelectedItemCount() > 0);
}

void MainHandleUI::closePopupsOnKeyPress()
{
    m_pChannelUsher->closeOnKeyPress();
    m_pPopups->hideViewPattern();
}

void MainHandleUI::toggleFullscreenByHotkey()
{
    if (isNoviceGuideShowing() || !m_pToolBar)
        return;
    m_pToolBar->toggleFullscreen();
}

void MainHandleUI::onSpaceKeyPressed()
{
    // The page does nothing with the key itself; it hands it to whoever listens on the hub. The
    // same goes for Enter below, and both stay quiet while the novice guide is up.
    if (!isNoviceGuideShowing())
        emit BridgeConnector::getInstance()->signalSpaceKeyPressedOnMainUI();
}

void MainHandleUI::onEnterKeyPressed()
{
    if (!isNoviceGuideShowing())
        emit BridgeConnector::getInstance()->signalEnterKeyPressedOnMainUI();
}

void MainHandleUI::setRestartAfterExit(bool bRestart)
{
    m_restartPlan.setRestart(bRestart);
}

void MainHandleUI::setWebLaunchUrl(const QString &strUrl)
{
    m_restartPlan.setWebLaunchAddress(strUrl);
}

void MainHandleUI::checkWebLaunchTokenAuthor(const QString &token)
{
    m_pSessionUpkeep->checkWebLaunchToken(token);
}

void MainHandleUI::checkIsCurrentLiveAuthOperationSuccess(const QString &openId, bool bSuccess)
{
    qInfo() << "LIVELIVE===live auth success:" << bSuccess;
    emit signalLiveAuthorizeSucc(openId, bSuccess);
}

// The user confirms first what the quit would lose. Then what runs stops in
// this order before anything is saved: the push, the uploads (the queue file
// keeps them for the next start), the recording with its unfinished file,
// the current scene's output frames.
void MainHandleUI::slot_exitExec()
{
    // The three values are, in order, whether a push, an upload and a recording would be lost.
    // Nothing is stopped here; the answer arrives as quitConfirmed or quitDeclined, both connected
    // in initWebService(). The null tests cover a quit before the sessions are made.
    m_pExitPrompt->ask({m_pLiveSession && m_pLiveSession->isPushing(),
                        UploadManager::getInstance()->uploadingCount() > 0,
                        m_pRecordSession && m_pRecordSession->isRecording()});
}

void MainHandleUI::stopRunningWork(RunningRecording recording)
{
    if (m_pLiveSession && m_pLiveSession->isPushing())
        m_pLiveSession->slotToStopLiveStream();
    if (UploadManager::getInstance()->uploadingCount() > 0)
        UploadManager::getInstance()->cancelAllUploads();
    if (m_pRecordSession && m_pRecordSession->isRecording()) {
        // Kept lets the session close the recording, as endOnTermination() asks. Otherwise the
        // signal reaches the recorder's slotStopRecordAndDeleteFile() through the connection made
        // in initRecordAudioResource().
        if (recording == RunningRecording::Kept)
            m_pRecordSession->closeAtProgramEnd();
        else
            emit stopRecordAndDeleteFile();
        OpenglImageManager::instance()->stopGenRecordFrame(m_nCurrentSceneIndex);
    }
}

void MainHandleUI::endOnTermination()
{
    qInfo() << "MainHandleUI::endOnTermination";
    // A question may still be open, and its answer could start a second exit beside this one. The
    // rest goes the way of a confirmed quit, without a restart and with the recording kept.
    m_pExitPrompt->withdraw();
    m_restartPlan.setRestart(false);
    stopRunningWork(RunningRecording::Kept);
    saveSourceAndRestartApp();
}

// A forced sign-out asks nothing more. The web page's sign-in address goes
// only when a push or an upload was given up for it.
void MainHandleUI::slot_eixtAppImmediately()
{
    qInfo() << "slot_eixtAppImmediately";
    // Worked out before stopRunningWork(), which ends the push and cancels the uploads; asked
    // afterwards, both tests could say that nothing was given up. With a push running the plan
    // gets true, with neither at work false.
    m_restartPlan.forcedSignOut((m_pLiveSession && m_pLiveSession->isPushing())
                                || UploadManager::getInstance()->uploadingCount() > 0);
    stopRunningWork();
    saveSourceAndRestartApp();
}

void MainHandleUI::slot_recvWebSocketError(int iError)
{
    m_pSessionUpkeep->showSessionExpiredNotice(iError);
}

void MainHandleUI::slotLogOut(bool bIsChangeLanguage, bool bIsModifyPwd)
{
    // The callers use three pairs: false, false for a plain sign-out or a change of account; true,
    // false for a restart from the settings; false, true for an expired session or a changed
    // password. Only the last forgets the automatic sign-in here. slotLogoutAsked() has already
    // done so before it passes false, false.
    m_restartPlan.signOut(bIsChangeLanguage, bIsModifyPwd);
    if (bIsModifyPwd)
        clearCurrentAccountAutoLogin();
    slot_exitExec();
}

void MainHandleUI::slot_abandonRecord(QString strMidDir)
{
    resumeSceneMedia();
    m_pRecordSession->slot_abandonRecord(strMidDir);
}

void MainHandleUI::slot_continueRecord()
{
    m_pRecordSession->slot_continueRecord();
}

void MainHandleUI::slot_finishedRecord()
{
    resumeSceneMedia();
    m_pRecordSession->slot_finishedRecord();
}

void MainHandleUI::slot_videoDurationChanged(int iDuration)
{
    m_pRecordSession->slot_videoDurationChanged(iDuration);
}

void MainHandleUI::slot_enableContinueRecordBtn(bool bEnable)
{
    m_pRecordSession->slot_enableContinueRecordBtn(bEnable);
}

void MainHandleUI::saveSourceAndRestartApp()
{
    qInfo() << "QQQQ---saveSourceAndRestartApp--start";
    // Saving has to be finished before leave(), since that leads through readyToLeave to
    // handleAppExitOrRestart(), where the program may end.
    StudioLeave::saveAll(m_pSceneShowWidget, m_pSourceStrips);
    // The exit goes on once the web service heard of the sign-out, when it must.
    m_pExitFlow->leave();
    qInfo() << "QQQQ---saveSourceAndRestartApp--end";
}

void MainHandleUI::clearCurrentAccountAutoLogin()
{
    if (ExitFlow::forgetAutoLogin())
        m_restartPlan.setKeyringKeptAccount();
}

void MainHandleUI::handleAppExitOrRestart()
{
    qInfo() << "QQQQ--handleAppExitOrRestart--start-";
    // Transfers are aborted on both ways out, before the plan decides between closing and
    // restarting.
    FileSourceTransferManager::getInstance()->abortAllTasks();
    if (!m_restartPlan.restarts()) {
        StudioLeave::saveAvatars();
        emit sig_closeMainWindow();
        return;
    }
    VyoEngine::CoreEngine::instance()->getLoginObject()->clearLoginInfo();
    // Deletion waits until control is back in the event loop, so the members, m_restartPlan among
    // them, can still be used to the end of this method. A direct delete would pull them away.
    deleteLater();
    emit releaseParentWidget();
    qInfo() << "QQQQ--handleAppExitOrRestart--start---to quit qApp";
    // quit() only asks the event loop to end and returns, so the lines below still run.
    QCoreApplication::quit();
    qInfo() << "QQQQ--handleAppExitOrRestart--start---to quit qApp end";

    // Last, when the login data has been cleared and the quit is under way.
    StudioLeave::start(m_restartPlan.options());
}

void MainHandleUI::slotZoomView(bool bZoomIn)
{
    // The toolbar and the pop-ups both lead here, so a request for the present state is dropped
    // before it is tracked or saved.
    if (bZoomIn == m_bIsZoomView)
        return;
    StudioPageTracker::trackControlPanel(bZoomIn ? "full_screen" : "default_screen");
    // The constructor reads this value at the next start and restores the view from it.
    SettingsDataManager::Instance()->setZoomView(bZoomIn);
    applyZoomView(bZoomIn);
}

void MainHandleUI::applyZoomView(bool zoomIn, bool unused)
{
    Q_UNUSED(unused)
    m_bIsZoomView = zoomIn;
    // The starter tasks hear of the new state before the zoom view rearranges the panes.
    m_pStarterTaskHost->setZoomed(zoomIn);
    m_pZoomView->apply(zoomIn, m_pHelpCenterBtn);
}

void MainHandleUI::placeHelpCenterBtn()
{
    // A resize can come before createHelpCenterBtn() has run, and then there is nothing to place.
    if (!m_pHelpCenterBtn)
        return;
    const QRect page = geometry();
    // QRect::right() is x + width - 1, and bottom() likewise. For a page of 1280 by 720 at (0, 0)
    // they are 1279 and 719, so the button's corner goes to (1234, 676).
    m_pHelpCenterBtn->setGeometry(page.right() - 45, page.bottom() - 43, HelpCenterBtn::kSide, HelpCenterBtn::kSide);
    m_pStarterTaskHost->placeTaskTip();
}

void MainHandleUI::slotMakeViewPortrait(bool bPortrait)
{
    // During an automatic run the request is dropped whole, so neither the flag nor the setting
    // changes and the channel rectangles stay as they are.
    if (m_bPreparationLocked || bPortrait == m_bIsViewPortrait)
        return;
    StudioPageTracker::trackControlPanel(bPortrait ? "portrait" : "landscape");
    m_bIsViewPortrait = bPortrait;
    SettingsDataManager::Instance()->setViewPortrait(bPortrait);
    // Also the scenes not shown yet find their rectangles of the new orientation.
    EpisodeInfoManager::getInstance()->turnChannelGeometries(bPortrait);
    // The hub is told only after the rectangles have been turned, so listeners that look them up
    // find the new ones. Without a scene area the id is empty.
    const QString sceneId = m_pSceneShowWidget ? m_pSceneShowWidget->getCurrentSceneId() : QString();
    emit BridgeConnector::getInstance()->signalViewOrientationChanged(sceneId, bPortrait);
}

void MainHandleUI::slotToolBarResized()
{
    maskWidget *mask = m_pRecordSession->recordMask();
    // There may be no mask at the time. When there is one, it is stretched over the whole scene
    // area, whose rect() starts at (0, 0).
    if (mask && m_pSceneShowWidget) {
        const QRect sceneRect = m_pSceneShowWidget->rect();
        mask->setMaskRect(sceneRect);
        mask->setGeometry(0, 0, sceneRect.width(), m_pSceneShowWidget->height());
    }
    emit BridgeConnector::getInstance()->signalNotifyCursor();
    m_pPopups->hideViewPattern();
}

// Every press of the application passes here; the page only closes its
// pop-ups and never keeps the press from its target.
bool MainHandleUI::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonPress)
        return QWidget::eventFilter(watched, event);
    auto *press = dynamic_cast<QMouseEvent *>(event);
    if (!press)
        return QWidget::eventFilter(watched, event);
    // Global coordinates, because the watched object may be any widget and local ones would differ
    // from one to the next.
    const QPoint globalPos = press->globalPos();
    // The channel usher is asked first, and the zoom view's floating pane is considered only when
    // it did not take the press. The view pattern pop-up below is checked either way. An
    // application filter can see one click several times, once for each object it is delivered to,
    // so closing must bear being repeated.
    if (!m_pChannelUsher->handlePress(globalPos))
        m_pZoomView->closeOnPress(globalPos);
    m_pPopups->closeViewPatternOnPress(globalPos);
    return QWidget::eventFilter(watched, event);
}

void MainHandleUI::slot_showChannelUsherWidget(QString sceneId)
{
    NewChannelUsherWidget *guide = m_pChannelUsher->guideFor(sceneId);
    // Placed after guideFor(), as the placing reads the current guide, and before show(), so that
    // it does not appear in one spot and jump to another.
    placeChannelUsherWidget();
    guide->show();
    guide->raise();
    m_pChannelUsher->setKeepOpen(false);
}

void MainHandleUI::slot_anotherAppleMirrorConnected(QString strSceneId, QString strChannelId)
{
    m_pChannelUsher->answerAnotherAppleMirror(strSceneId, strChannelId);
}

void MainHandleUI::placeChannelUsherWidget()
{
    NewChannelUsherWidget *guide = m_pChannelUsher->guide();
    if (!guide || !m_pNavigateWidget)
        return;
    QPoint anchor;
    // When the navigation widget has no anchor to give, the top right corner of the left pane
    // serves, in screen coordinates.
    if (!m_pNavigateWidget->contentAnchorPos(anchor))
        anchor = m_pLeftWidget->mapToGlobal(QPoint(m_pLeftWidget->width(), 0));
    // Four pixels above the anchor: (280, 120) puts the guide at (280, 116).
    guide->move(anchor.x(), anchor.y() - 4);
}

// The page's style sheet background shows only through the style's primitive.
void MainHandleUI::paintEvent(QPaintEvent *event)
{
    StudioWidgetLook::drawStyledBackground(this);
    QWidget::paintEvent(event);
}

void MainHandleUI::resizeEvent(QResizeEvent *event)
{
    qInfo() << "AAAAA--MainHandleUI::resizeEvent:size--" << event->size() << "---oldSize:" << event->oldSize();
    QWidget::resizeEvent(event);
    // These three are placed by hand and have to follow the page's size. The base class has
    // handled the event by now.
    placeHelpCenterBtn();
    placeFloatLeftContainer();
    placeBrandButton();
}

void MainHandleUI::slotTeleprompterBtnClicked()
{
    trackPrompterEvent(QStringLiteral("click_icon"));
    m_pPrompterWindows->openEditor();
}

void MainHandleUI::slotStartTeleprompter(QString strFilePath)
{
    m_pPrompterWindows->startPlayer(strFilePath);
}

void MainHandleUI::updateUserAvatar()
{
    if (m_pNavigateWidget)
        m_pNavigateWidget->updateUserAvatar();
}

void MainHandleUI::slot_updateAvatarPix()
{
    updateUserAvatar();
}

void MainHandleUI::slot_updateNickName(QString strNickName)
{
    if (m_pNavigateWidget)
        m_pNavigateWidget->setNickName(strNickName);
}

void MainHandleUI::trackVideoPreviewEvent(const QString &operation, const QTime *recordTime)
{
    RecordSession::trackVideoPreviewEvent(operation, recordTime);
}

CurrentSceneAutoRecordTraceContext MainHandleUI::traceContextFromToken(const CurrentSceneAutoRecordToken &token)
{
    // Only the run, its generation and the segment are carried over from the token.
    CurrentSceneAutoRecordTraceContext context;
    context.runId = token.runId;
    context.generation = token.generation;
    context.segmentIndex = token.segmentIndex;
    return context;
}

void MainHandleUI::slot_updateHotkey(SettingsDataManager::HOTKEY_TYPE eType, QString strKey)
{
    m_pSettingsDialogs->changeHotkey(eType, strKey);
}

void MainHandleUI::onRecordHotkey()
{
    // During a live push the key does nothing, and neither does it while the novice guide is up.
    if (isNoviceGuideShowing() || m_bIsLiveStreaming)
        return;
    // The key acts through the toolbar's button, so it takes the same way as a click there. While
    // the page is hidden it is ignored.
    if (isVisible() && m_pToolBar)
        m_pToolBar->clickRecordBtn();
}
