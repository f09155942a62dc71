#include "MainHandleUI.h"

#include "VyoPainterBase/VyoGraphicsViewBase.h"

#include "AnimationWidget.h"
#include "BridgeConnector.h"
#include "studiopage/ChannelUsherHost.h"
#include "studiopage/SettingsWindowHost.h"
#include "CoreEngine.h"
#include "LoginObject.h"
#include "VyoUtils.h"
#include "studiopage/DebugLogReport.h"
#include "studiopage/PageHubHandlers.h"
#include "EpisodeInfoManager.h"
#include "studiopage/ExitFlow.h"
#include "studiopage/ExitPrompt.h"
#include "FloatLeftContainer.h"
#include "studiopage/SourceStripHolder.h"
#include "studiopage/LiveDialogFlow.h"
#include "studiopage/LiveSession.h"
#include "NavigateWidget.h"
#include "messagecenter/MsgCenterDlg.h"
#include "studiopage/NoviceGuide.h"
#include "studiopage/RecordNotices.h"
#include "studiopage/AutoRecordSession.h"
#include "studiopage/RecordSession.h"
#include "studiopage/RestartCommandLine.h"
#include "studiopage/SessionUpkeep.h"
#include "SettingLocalAccount.h"
#include "SettingsDataManager.h"
#include "filetransfermanager/FileSourceTransferManager.h"
#include "StudioWidgetLook.h"
#include "SystemStatus.h"
#include "VyoExternalMediaManager.h"
#include "VyoMediaProtocol.h"
#include "VyoSettings.h"
#include "VyoTitleBar.h"
#include "WebProxyEngine.h"
#include "WebProxyHelper.h"
#include "cameraset/CameraSetWindow.h"
#include "cameraset/V3DInfoManager.h"
#include "channelmanager/NewChannelUsherWidget.h"
#include "capture/CSaTrack.h"
#include "contentmanager/ContentManagerWidget.h"
#include "contentmanager/SceneNavigateWidget.h"
#include "publish/UploadManager.h"
#include "recordmanager/maskWidget.h"
#include "recordmanager/recordVideoManager.h"
#include "sceneshow/CSceneShowLayoutWidget.h"
#include "sceneshow/CSceneShowWidget.h"
#include "sceneshow/ViewPatternWidget.h"
#include "share/WebCamSourceManager.h"
#include "startertask/HelpCenterBtn.h"
#include "startertask/HelpCenterOperationWindow.h"
#include "startertask/StarterTaskHost.h"
#include "startertask/StarterTaskManager.h"
#include "storyboard/CurrentSceneAutoRecordController.h"
#include "storyboard/CurrentSceneAutoRecordToken.h"
#include "storyboard/CurrentSceneStoryboardCoordinator.h"
#include "storyboard/CurrentSceneTtsHttpGateway.h"
#include "storyboard/CurrentSceneAutoRecordTrace.h"
#include "storyboard/CurrentSceneSubtitleLayout.h"
#include "teammanager/TeamManager.h"
#include "teleprompter/PrompterWindows.h"
#include "graffiti/GraffitiToolbarWidget.h"
#include "toolbar/NewToolbar.h"
#include "toolbar/microphonePropertyManager.h"
#include "userinfoandset/NewSettingsDialog.h"
#include "VyoConfirmDialog.h"
#include "userinfoandset/PersonalManagerWidget.h"
#include "userinfoandset/SettingsDialogHost.h"
#include "vyocommonlib/hotkey/QHotkey.h"
#include "vyoimage/OpenglImageManager.h"

#include <QApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const int kTitleBarHeight = 40;
const int kLeftPaneWidth = 210;
const int kFloatContainerWidth = 230;
const int kBrandButtonTop = 140;
const int kNoviceGuideDelayMs = 1000;
const char kZoomViewResourceDir[] = ":/surface/resources/surface/zoomview";
// Stands for the sign-in address in the restart log line: it may carry a token.
const char kMaskedAddress[] = "<sign-in address withheld>";

QString flagText(bool flag)
{
    return flag ? QStringLiteral("1") : QStringLiteral("0");
}

// Other users can read a process's command line, so the address goes there
// without its query; the whole text travels in the new process's environment.
QString addressWithoutQuery(const QString &address)
{
    const int query = address.indexOf(QLatin1Char('?'));
    return query < 0 ? address : address.left(query);
}

// The global hot keys: where each type's key text is read and the hub
// signal its key sends, in the order they are set up.
struct HotkeyRow
{
    SettingsDataManager::HOTKEY_TYPE type;
    QString (SettingsDataManager::*keyText)() const;
    void (BridgeConnector::*signal)();
};
const HotkeyRow kHotkeyRows[] = {
    {SettingsDataManager::HOTKEY_MICROPHONE, &SettingsDataManager::getMicrophoneHotKey,
     &BridgeConnector::signalMicrophoneSetByHotKey},
    {SettingsDataManager::HOTKEY_RECORD, &SettingsDataManager::getRecordHotKey,
     &BridgeConnector::signalHidePopupDlgWhenStartRecordByHotkey},
    {SettingsDataManager::HOTKEY_CHANNEL_VISIBLE, &SettingsDataManager::getChannelVisibleHotKey,
     &BridgeConnector::signalSwitchCurrentChannelVisibility},
    {SettingsDataManager::HOTKEY_LAST_PAGE, &SettingsDataManager::getLastPageHotKey,
     &BridgeConnector::signalSelectPreviousContentByHotKey},
    {SettingsDataManager::HOTKEY_NEXT_PAGE, &SettingsDataManager::getNextPageHotKey,
     &BridgeConnector::signalSelectNextContentByHotKey},
};

const HotkeyRow *hotkeyRow(int type)
{
    for (const HotkeyRow &row : kHotkeyRows) {
        if (row.type == type)
            return &row;
    }
    return nullptr;
}

// The phone-mirroring receiver's configuration, on its threads. Values may be
// keys or codes: only the key is logged.
QVariant getKeyCallback(std::string key, const QVariant &defaultValue)
{
    const QString name = QString::fromStdString(key);
    qInfo() << "------" << name;
    return SettingsDataManager::Instance()->getConfigValue(name, defaultValue.toString());
}

void setKeyCallback(std::string key, std::string value)
{
    SettingsDataManager::Instance()->setConfigValue(QString::fromStdString(key), QString::fromStdString(value));
}

// The view switches' usage event.
void trackControlPanelEvent(const char *previewFullscreen)
{
    CSaTrack::CreateInstance()->track(QStringLiteral("ControlPanel"),
                                      {{QStringLiteral("preview_fullscreen"), QLatin1String(previewFullscreen)}});
}

// A point on the border counts as inside.
bool containsGlobal(const QWidget *widget, const QPoint &globalPos)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()).contains(globalPos);
}

} // namespace

MainHandleUI::MainHandleUI(QWidget *parent)
    : QWidget(parent)
{
    SettingsDataManager *settings = SettingsDataManager::Instance();
    CurrentSceneSubtitleLayout::setSubtitleBaseFontSize(settings->subtitleBaseFontSize());
    // The store loads on the first lookup, so a main camera restored at
    // start finds its IP camera again.
    settings->setWebCamIdLookup(
        [](const QString &url) { return WebCamSourceManager::getInstance()->webCamIdByUrl(url); });
    m_pChannelUsher = new ChannelUsherHost(this);
    m_pSettingsWindows = new SettingsWindowHost(
        this, [this] { return static_cast<QWidget *>(m_pLeftStack); }, [this] { return m_pSceneShowWidget; });
    m_pPrompterWindows = new PrompterWindows(this);
    initStoryboardCoordinator();
    connect(m_pPrompterWindows, &PrompterWindows::checkedState, this, &MainHandleUI::sig_checkedState);
    initStarterTaskConnection();
    initWebService();
    m_bIsChineseUi = StudioWidgetLook::isChineseInterface();
    initUI();
    m_pNoviceGuide = new NoviceGuide(this, m_pNavigateWidget, m_pToolBar, m_bIsChineseUi);
    initRecordTimer();
    initAutoRecording();
    initLogReport();
    new PageHubHandlers({m_pRecordSession->notices(), m_pFloatLeftContainer, m_pBrandButton, m_pLeftWidget}, this);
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
    connect(hub, &BridgeConnector::signalShowChannelUsherWidget, this, &MainHandleUI::slot_showChannelUsherWidget);
    connect(hub, &BridgeConnector::signalAnotherAppleMirrorConnected, this,
            &MainHandleUI::slot_anotherAppleMirrorConnected);
    connect(hub, &BridgeConnector::signalShowChannelSettings, m_pSettingsWindows,
            &SettingsWindowHost::slotShowChannelSettings);
    connect(hub, &BridgeConnector::signalShowAVSettingWindow, m_pSettingsWindows,
            &SettingsWindowHost::slotShowAVSettingWindow);
    connect(hub, &BridgeConnector::signalShowMicrophoneSettngsWid, m_pSettingsWindows,
            &SettingsWindowHost::slot_showMicrophoneSetWid);
    connect(hub, &BridgeConnector::signalNewIPCamera, m_pSettingsWindows,
            &SettingsWindowHost::slot_showAddWebCamWidget);
    if (settings->isZoomView())
        applyZoomView(true);
}

MainHandleUI::~MainHandleUI()
{
    qApp->removeEventFilter(this);
    delete m_pPrompterWindows;
    delete m_pCameraSetWindow.data();
    m_pLeftLayout->deleteLater();
    m_pLeftLayout = nullptr;
    m_pRightLayout->deleteLater();
    m_pRightLayout = nullptr;
    SystemStatus::instance()->stopCheckStatus();
    SystemStatus::instance()->release();
}

void MainHandleUI::initStoryboardCoordinator()
{
    m_pStoryboardCoordinator = new CurrentSceneStoryboardCoordinator(this, this);
    CurrentSceneTtsHttpGateway::Configuration speech;
    speech.serviceBaseUrl = [] { return VyoUtils::getOcuviDomainUrl(1); };
    speech.accessToken = [] {
        return VyoEngine::CoreEngine::instance()->getLoginObject()->getLoginAccessToken().toUtf8();
    };
    speech.device = [] { return WebProxyHelper::getXVyoDeviceMapInfo().toUtf8(); };
    speech.language = [] { return SettingsDataManager::Instance()->getLanguage().toUtf8(); };
    speech.voicesTimeoutMs = 10000;
    speech.createTimeoutMs = 10000;
    speech.loopTimeoutMs = 10000;
    speech.pollIntervalMs = 1000;
    speech.synthesisTimeoutMs = 120000;
    speech.downloadTimeoutMs = 60000;
    speech.maximumRetries = 2;
    speech.maximumRedirects = 3;
    speech.maximumJsonResponseBytes = 1048576;
    speech.maximumAudioResponseBytes = 20971520;
    m_pStoryboardTtsGateway = new CurrentSceneTtsHttpGateway(speech, nullptr, this);
    m_pStoryboardCoordinator->setTtsGateway(m_pStoryboardTtsGateway);
    connect(m_pStoryboardCoordinator, &CurrentSceneStoryboardCoordinator::requestChannelSettings, this,
            &MainHandleUI::slotShowStoryboardChannelSettings);
    connect(this, &MainHandleUI::signalRequestCurrentSceneStoryboard, m_pStoryboardCoordinator,
            &CurrentSceneStoryboardCoordinator::openCurrentSceneStoryboard);
}

// The automatic run's road: the run controller, the narration and its
// captions, the hub's requests and the page's recording road.
void MainHandleUI::initAutoRecording()
{
    AutoRecordSession::Parts parts;
    parts.record = m_pRecordSession;
    parts.coordinator = m_pStoryboardCoordinator;
    parts.sceneArea = m_pSceneShowWidget;
    m_pAutoRecordSession = new AutoRecordSession(parts, this);
    connect(m_pAutoRecordSession, &AutoRecordSession::interactionLockRequested, this,
            &MainHandleUI::setAutoRecordInteractionLocked);
}

void MainHandleUI::slotShowStoryboardChannelSettings(QString sceneId, QString channelId, QRect anchorGlobalRect)
{
    // The content area's settings pop-up opens here once it exists.
    qInfo() << "storyboard channel settings requested" << sceneId << channelId << anchorGlobalRect;
}

// The task tip above the help button is the way into the newcomer tasks.
void MainHandleUI::initStarterTaskConnection()
{
    m_pStarterTaskHost = new StarterTaskHost(this);
    connect(StarterTaskManager::instance(), &StarterTaskManager::signalShowStarterToolTip, this, [this](bool bShow) {
        if (m_pHelpCenterBtn)
            m_pHelpCenterBtn->setStarterTipFlag(0);
        m_pStarterTaskHost->setTaskTipDue(bShow);
    });
    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(hub, &BridgeConnector::signalShowStarterUsherWidget, this, &MainHandleUI::slot_showStarterUsherWidget);
    connect(hub, &BridgeConnector::signalLearnMore, this, &MainHandleUI::slot_showHelpCenterMenuDlg);
    connect(hub, &BridgeConnector::signalShowImproveInfoWidget, m_pStarterTaskHost, &StarterTaskHost::showImproveInfo);
    // The first-start guide has ended: the newcomer tasks take over.
    connect(hub, &BridgeConnector::signalNotifyNoviceGuideClose, StarterTaskManager::instance(),
            &StarterTaskManager::requestTasksStatus);
}

// Once a run, on a first start, when the pointer first enters a channel item.
void MainHandleUI::slot_showStarterUsherWidget()
{
    if (!m_bIsFirstTimeRunning || m_bIsZoomView || !m_pLeftWidget)
        return;
    m_bIsFirstTimeRunning = false;
    m_pStarterTaskHost->showStarterUsher(m_pLeftWidget->mapToGlobal(QPoint(m_pLeftWidget->width(), 0)));
}

// The client's requests and their answers come with the sign-in upkeep. A
// signed-in user works in a team from here on.
void MainHandleUI::initWebService()
{
    m_pWebProxy = VyoEngine::WebProxyEngine::createInstance(this);
    m_pExitFlow = new ExitFlow(m_pWebProxy, this);
    connect(m_pExitFlow, &ExitFlow::readyToLeave, this, &MainHandleUI::handleAppExitOrRestart);
    m_pExitPrompt = new ExitPrompt(this, StudioWidgetLook::isChineseInterface());
    connect(m_pExitPrompt, &ExitPrompt::quitConfirmed, this, [this](bool keepSignInAddress) {
        if (!keepSignInAddress)
            m_strRestartLoginUrl.clear();
        stopRunningWork();
        saveSourceAndRestartApp();
    });
    connect(m_pExitPrompt, &ExitPrompt::quitDeclined, this, [this] {
        emit BridgeConnector::getInstance()->signalHideUserInfoWidget();
        m_bIsLogout = false;
        m_strRestartLoginUrl.clear();
    });
    m_pSessionUpkeep = new SessionUpkeep(this, m_pWebProxy);
    connect(m_pSessionUpkeep, &SessionUpkeep::signOutAsked, this, [this] { slotLogOut(false, false); });
    connect(m_pSessionUpkeep, &SessionUpkeep::expiredSignOutAsked, this, [this] { slotLogOut(false, true); });
    connect(m_pSessionUpkeep, &SessionUpkeep::passwordSignOutAsked, this, [this] {
        closeSettingsDialog();
        slotLogOut(false, true);
    });
    connect(BridgeConnector::getInstance(), &BridgeConnector::signalMsgWebSocketError, this,
            &MainHandleUI::slot_recvWebSocketError);
    connect(BridgeConnector::getInstance(), &BridgeConnector::signalLoginInvalidForModifyPassword, m_pSessionUpkeep,
            &SessionUpkeep::showPushedPasswordNotice);
    connect(BridgeConnector::getInstance(), &BridgeConnector::signalLoginInvalidForDeleteDevice, m_pSessionUpkeep,
            &SessionUpkeep::showDeviceSignedOutNotice);
    connect(m_pSessionUpkeep, &SessionUpkeep::deviceSignOutAsked, this, [this](bool signOut) {
        m_bLogoutOnRestart = signOut;
        slot_eixtAppImmediately();
    });
    // The restarted program signs in with the web page's address.
    connect(m_pSessionUpkeep, &SessionUpkeep::switchAccountAsked, this, [this] {
        m_strRestartLoginUrl = m_strWebLaunchUrl;
        slotLogOut(false, false);
    });
    connect(BridgeConnector::getInstance(), &BridgeConnector::signalRefreshAccessTokenWithTokenExpired, this,
            &MainHandleUI::slotRequestUpdateAccessTokenByRefreshToken);
    if (VyoEngine::CoreEngine::instance()->getLoginObject()->haveLogin())
        TeamManager::instance()->adoptCurrentTeam();
    connect(m_pSessionUpkeep, &SessionUpkeep::userInfoArrived, this, &MainHandleUI::signal_setUserInfoUseWebservice);
    connect(this, &MainHandleUI::signal_setUserInfoUseWebservice, VyoEngine::CoreEngine::instance(),
            &VyoEngine::CoreEngine::setUserInfoUseWebservice);
    connect(VyoEngine::CoreEngine::instance(), &VyoEngine::CoreEngine::signalUserAvatarGet, this,
            &MainHandleUI::updateUserAvatar);
    m_pSessionUpkeep->requestSessionDetails();
}

void MainHandleUI::slotRequestUpdateAccessTokenByRefreshToken()
{
    m_pSessionUpkeep->renew();
}

void MainHandleUI::initHotkeys()
{
    SettingsDataManager *settings = SettingsDataManager::Instance();
    for (const HotkeyRow &row : kHotkeyRows)
        m_mapHotkeyText[row.type] = (settings->*row.keyText)();
    for (const HotkeyRow &row : kHotkeyRows)
        registerHotkey(row.type);
    for (const HotkeyRow &row : kHotkeyRows)
        setCustomHotkey(row.type, m_mapHotkey[row.type], m_mapHotkeyText[row.type], true);
}

void MainHandleUI::initUI()
{
    setObjectName(QStringLiteral("MainWindow"));
    VyoMediaProtocol::setGetConfigCallback(getKeyCallback);
    VyoMediaProtocol::setSetConfigCallback(setKeyCallback);
    m_pMainLayout = new QHBoxLayout(this);
    m_pMainLayout->setContentsMargins(0, 0, 0, 0);
    m_pMainLayout->setSpacing(0);

    m_pLeftWidget = new QWidget(this);
    m_pLeftWidget->setObjectName(QStringLiteral("LeftHandWidget"));
    m_pLeftWidget->setAttribute(Qt::WA_StyledBackground);
    m_pLeftWidget->setStyleSheet(
        QStringLiteral("QWidget#%1{border:none; border-right:1px solid #DFDFDF; background:#FFFFFF;}")
            .arg(m_pLeftWidget->objectName()));
    m_pLeftWidget->setFixedWidth(kLeftPaneWidth);
    initLeftPane();
    m_pMainLayout->addWidget(m_pLeftWidget);

    m_pRightWidget = new QWidget(this);
    m_pRightWidget->setObjectName(QStringLiteral("RightHandWidget"));
    m_pRightWidget->setAttribute(Qt::WA_StyledBackground);
    m_pRightWidget->setStyleSheet(
        QStringLiteral("QWidget#%1{border:none; background:#FFFFFF;}").arg(m_pRightWidget->objectName()));
    initRightPane();
    m_pMainLayout->addWidget(m_pRightWidget);

    m_pBrandButton = new QPushButton(this);
    m_pBrandButton->setObjectName(QStringLiteral("brandButton"));
    m_pBrandButton->setFixedSize(46, 48);
    m_pBrandButton->setStyleSheet(QStringLiteral("QPushButton{background:transparent; image:url(%1/brand.svg);} \n"
                                                 "QPushButton:hover{background:transparent; image:url(%1/brand_hover.svg);}")
                                      .arg(QLatin1String(kZoomViewResourceDir)));
    m_pBrandButton->setCursor(Qt::PointingHandCursor);
    connect(m_pBrandButton, &QPushButton::clicked, this, &MainHandleUI::slotBrandButtonClicked);
    m_pBrandButton->hide();

    initFloatLeftContainer();
    qApp->installEventFilter(this);
    m_bIsViewPortrait = SettingsDataManager::Instance()->isViewPortrait();
}

void MainHandleUI::initLeftPane()
{
    m_pLeftLayout = new QVBoxLayout(m_pLeftWidget);
    m_pLeftLayout->setContentsMargins(0, 0, 0, 0);
    m_pLeftLayout->setSpacing(0);

    auto *logoRow = new QWidget(m_pLeftWidget);
    auto *logoLayout = new QHBoxLayout(logoRow);
    logoLayout->setContentsMargins(12, 12, 110, 17);
    logoLayout->setSpacing(0);
    auto *logo = new QLabel(logoRow);
    logo->setObjectName(QStringLiteral("logoLabel"));
    logo->setFixedSize(88, 21);
    logo->setStyleSheet(QStringLiteral("image:url(%1/logo_win.svg);").arg(m_strResourceDir));
    logoLayout->addWidget(logo);
    m_pLeftLayout->addWidget(logoRow);

    m_pLeftStack = new AnimationWidget(m_pLeftWidget);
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
    m_pLeftStack->setCurrentPage(m_pLeftStack->addPage(m_pNavigateWidget));
}

void MainHandleUI::initRightPane()
{
    m_pRightLayout = new QVBoxLayout(m_pRightWidget);
    m_pRightLayout->setSpacing(0);
    m_pRightLayout->setContentsMargins(0, 0, 0, 4);
    createTitleBar(m_pRightWidget);
    m_pRightLayout->addWidget(m_pTitleBar);
    m_pRightLayout->addSpacing(8);

    m_pSceneShowLayout = new CSceneShowLayoutWidget(m_pRightWidget);
    m_pSceneShowLayout->setObjectName(QStringLiteral("sceneshowwidget"));
    connect(m_pSceneShowLayout, &CSceneShowLayoutWidget::signal_toolBarResized, this,
            &MainHandleUI::slotToolBarResized);
    m_pRightLayout->addWidget(m_pSceneShowLayout, 1);
    m_pSceneShowWidget = m_pSceneShowLayout->getSceneShowWidget();
    m_pToolBar = m_pSceneShowLayout->getToolbar();

    connect(m_pSceneShowWidget, &CSceneShowWidget::sig_currentSceneShowImage, this, [this](int iSceneID) {
        m_nCurrentSceneIndex = iSceneID;
        if (m_pRecordSession)
            m_pRecordSession->setCurrentSceneIndex(iSceneID);
        recordVideoManager::getInstance()->setSceneIndex(iSceneID);
    });
    if (!m_pToolBar)
        return;
    connect(m_pToolBar, &NewToolbar::signal_zoomViewChanged, this, &MainHandleUI::slotZoomView);
    connect(m_pToolBar, &NewToolbar::sig_sceneLayoutTypeChanged, this, &MainHandleUI::slotMakeViewPortrait);
    connect(m_pToolBar, &NewToolbar::sig_teleprompterClicked, this, &MainHandleUI::slotTeleprompterBtnClicked);
    connect(m_pToolBar, &NewToolbar::signal_bindToolbarToPainter, this,
            &MainHandleUI::slotBindToolbarToCurrentPainter);
    connect(m_pSceneShowWidget, &CSceneShowWidget::sig_newAddOneScene, this, &MainHandleUI::slot_newAddOneScene);
    connect(m_pSceneShowWidget, &CSceneShowWidget::sig_switchToExistScene, this,
            &MainHandleUI::slot_switchToExistScene);
    connect(m_pSceneShowWidget, &CSceneShowWidget::sig_deleteScene, this, &MainHandleUI::slot_deleteScene);
    m_pSourceStrips = new SourceStripHolder(m_pSceneShowWidget, m_pToolBar, this);
}

void MainHandleUI::initFloatLeftContainer()
{
    m_pFloatLeftContainer = new FloatLeftContainer(this);
    m_pFloatLeftContainer->setObjectName(QStringLiteral("FloatLeftContainer"));
    m_pFloatLeftContainer->hide();
}

void MainHandleUI::createCameraSetWindow()
{
    if (m_pCameraSetWindow)
        return;
    m_pCameraSetWindow = new CameraSetWindow(this);
    m_pCameraSetWindow->hide();
}

void MainHandleUI::slotShowCameraSourceSetWindow(QString sceneID, QString channelID, QString sourceID, QPoint &)
{
    if (SettingsDataManager::Instance()->getV3DSupportState())
        emit V3DInfoManager::getInstance()->signalRequestV3dDataList();
    createCameraSetWindow();
    m_pCameraSetWindow->setCameraInfo(m_pSceneShowWidget->getCurrentSceneEngineId(), sceneID, channelID, sourceID);
    m_pCameraSetWindow->show();
}

void MainHandleUI::slot_showMainCameraSettngsWid()
{
    createCameraSetWindow();
    if (SettingsDataManager::Instance()->getV3DSupportState())
        emit V3DInfoManager::getInstance()->signalRequestV3dDataList();
    m_pCameraSetWindow->setMainCameraInfo(m_pSceneShowWidget->getCurrentSceneEngineId());
    m_pCameraSetWindow->show();
}

void MainHandleUI::createHelpCenterBtn()
{
    m_pHelpCenterBtn = new HelpCenterBtn(this);
    connect(m_pHelpCenterBtn, &HelpCenterBtn::sig_clicked, this, &MainHandleUI::slot_showHelpCenterMenuDlg);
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
    connect(timer, &RecordTimerStatus::signal_startRecordTimer, this, &MainHandleUI::signal_startRecordTimer);
    connect(timer, &RecordTimerStatus::signal_stopRecordTimer, this, &MainHandleUI::signal_stopRecordTimer);
    connect(m_pRecordSession, &RecordSession::signalRequestCurrentSceneStoryboard, this,
            &MainHandleUI::signalRequestCurrentSceneStoryboard);
    connect(m_pRecordSession, &RecordSession::sig_showRecordClipWidget, this, &MainHandleUI::sig_showRecordClipWidget);
    connect(m_pRecordSession, &RecordSession::sig_switchToRecordclipPage, this,
            &MainHandleUI::sig_switchToRecordclipPage);
    connect(m_pRecordSession, &RecordSession::sig_recordingContinued, this, [this] {
        if (m_pSceneShowWidget)
            m_pSceneShowWidget->resumeMediaOfCurrentScene();
    });
    connectRecordControls();
}

// The push rows of the recorder come with the live road.
void MainHandleUI::initRecordAudioResource()
{
    qInfo() << "HHHHH--MainHandleUI::initRecordAudioResource() call start.";
    recordVideoManager *manager = recordVideoManager::getInstance();
    manager->initAudioPlayer();
    VyoExternalMediaManager::instance()->startPlayerAudio(0);
    connect(this, SIGNAL(stopRecordAndDeleteFile()), manager, SLOT(slotStopRecordAndDeleteFile()));
    RecordSession *session = m_pRecordSession;
    connect(manager, &recordVideoManager::signal_exceptionRecord, session,
            &RecordSession::slot_newLogicExceptionDuringRecord);
    // Queued, so the recorder's thread never waits for this one.
    connect(manager, &recordVideoManager::startRefreshRecordTimer, session,
            &RecordSession::slotStartRefreshRecordTimer, Qt::QueuedConnection);
    connect(manager, &recordVideoManager::signal_closeAVRecord, session, &RecordSession::onRecorderClosed);
    connect(manager, &recordVideoManager::sig_recordingStateChanged, session,
            &RecordSession::slotRecordingStateChanged);
    qInfo() << "HHHHH--MainHandleUI::initRecordAudioResource() call end.";
}

// The tool bar's record button and resolution picker.
void MainHandleUI::connectRecordControls()
{
    RecordSession *session = m_pRecordSession;
    connect(BridgeConnector::getInstance(), &BridgeConnector::signalShowResolutionSetWid, session,
            &RecordSession::slot_showResolutionSetWid);
    if (!m_pToolBar)
        return;
    connect(m_pToolBar, &NewToolbar::signal_recordStart, session, &RecordSession::slotStartRecord,
            Qt::DirectConnection);
    connect(m_pToolBar, &NewToolbar::signal_recordStop, session, &RecordSession::slotStopRecord);
    connect(m_pToolBar, &NewToolbar::signal_pauseRecord, session, &RecordSession::slotPauseRecord);
    connect(m_pToolBar, &NewToolbar::signal_continueRecord, session,
            &RecordSession::slotContinueRecordWithMaskAnimation);
}

void MainHandleUI::initLiveStreaming()
{
    LiveSession::Widgets widgets;
    widgets.sceneArea = m_pSceneShowWidget;
    widgets.toolBar = m_pToolBar;
    m_pLiveSession = new LiveSession(widgets, this);
    m_pLiveDialogs = new LiveDialogFlow(this);
    LiveSession *session = m_pLiveSession;
    connect(session, &LiveSession::pushStateChanged, this, &MainHandleUI::setLiveStreaming);
    connect(session, &LiveSession::pushEnded, m_pRecordSession, &RecordSession::applyPendingResolution);
    connect(session, &LiveSession::pushEnded, m_pLiveDialogs, &LiveDialogFlow::closeHiddenChannelList);
    connect(m_pLiveDialogs, &LiveDialogFlow::signalStartLiving, session, &LiveSession::slotStartLiving);
    connect(this, &MainHandleUI::signalLiveAuthorizeSucc, m_pLiveDialogs, &LiveDialogFlow::signalLiveAuthorizeSucc);
    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(hub, &BridgeConnector::signalStartMultiLineStreaming, session, &LiveSession::slotStartMultiLineStreaming);
    connect(hub, &BridgeConnector::signalStopMultiLineStreaming, session, &LiveSession::slotStopMultiLineStreaming);
    connect(recordVideoManager::getInstance(), &recordVideoManager::signal_exceptionPushStream, session,
            &LiveSession::slot_ExceptionForPushStream);
    if (m_pToolBar)
        connect(m_pToolBar, &NewToolbar::sig_liveEnterBtnClicked, this, &MainHandleUI::slotLiveEnterBtnClicked);
}

void MainHandleUI::slotLiveEnterBtnClicked()
{
    m_pLiveDialogs->slot_showLiveChannelList();
}

void MainHandleUI::slotToStartLiveStream(QString strUrl)
{
    m_pLiveSession->slotToStartLiveStream(strUrl);
}

void MainHandleUI::slotToStopLiveStream()
{
    m_pLiveSession->slotToStopLiveStream();
}

// The manual controls while an automatic run is prepared or runs: the flag
// first, then every widget under the page that exists now, one trace line.
void MainHandleUI::setAutoRecordInteractionLocked(bool locked)
{
    m_bPreparationLocked = locked;
    m_pRecordSession->setPreparationLocked(locked);
    if (m_pToolBar)
        m_pToolBar->setViewAdjustBtnEnabled(!(locked || m_pRecordSession->isRecording()));
    if (locked)
        m_pRecordSession->closeResolutionPicker();
    CurrentSceneAutoRecordTraceContext context;
    if (m_pAutoRecordSession) {
        const CurrentSceneAutoRecordToken token = m_pAutoRecordSession->controller()->currentToken();
        context = CurrentSceneAutoRecordTraceContext::forRequest(token, QString(), QString(), QString());
    }
    for (SceneNavigateWidget *scenes : findChildren<SceneNavigateWidget *>())
        scenes->setAutoRecordLocked(locked);
    for (ContentManagerWidget *panel : findChildren<ContentManagerWidget *>())
        panel->setAutoRecordLocked(locked);
    m_pSettingsWindows->setAutoRecordLocked(locked);
    CurrentSceneAutoRecordTrace::info(QStringLiteral("interaction-lock-changed"), context,
                                      {{QStringLiteral("locked"), locked}});
}

void MainHandleUI::createTitleBar(QWidget *parent)
{
    if (m_pTitleBar)
        return;
    m_pTitleBar = new VyoTitleBar(parent);
    m_pTitleBar->setFixedHeight(kTitleBarHeight);
    connect(m_pTitleBar, &VyoTitleBar::sig_minBtnClicked, this, &MainHandleUI::sig_toMinimize);
    connect(m_pTitleBar, &VyoTitleBar::sig_maxBtnClicked, this, &MainHandleUI::sig_toMaximize);
    connect(m_pTitleBar, &VyoTitleBar::sig_restoreBtnClicked, this, &MainHandleUI::sig_toRestoreSize);
    connect(m_pTitleBar, &VyoTitleBar::sig_quitBtnClicked, this, [this] {
        microphonePropertyManager::getInstance()->saveMicrophoneConfig();
        emit sig_toQuitWindow();
    });
    connect(m_pTitleBar, &VyoTitleBar::sig_switchClipBtnClicked, this, &MainHandleUI::sig_switchToRecordclipPage);
}

void MainHandleUI::setRunningState(bool bFirstRun)
{
    qInfo() << "setRunningState,m_bIsFirstTimeRunning=" << bFirstRun;
    m_bIsFirstTimeRunning = bFirstRun;
    m_bShowGuideOnShow = bFirstRun;
}

void MainHandleUI::slot_reportDebugLogs()
{
    m_pLogReport->start();
}

// Above the button: its right edge 2 px right of the button's, its bottom
// 4 px below the button's top.
void MainHandleUI::slot_showHelpCenterMenuDlg()
{
    if (!m_pHelpCenterWindow) {
        m_pHelpCenterWindow = new HelpCenterOperationWindow(this);
        connect(m_pHelpCenterWindow, &HelpCenterOperationWindow::signalReportDebugLogs, this,
                &MainHandleUI::slot_reportDebugLogs);
    }
    if (!m_pHelpCenterBtn)
        return;
    const QPoint anchor = m_pHelpCenterBtn->mapToGlobal(QPoint(m_pHelpCenterBtn->width() - 6, 0));
    m_pHelpCenterWindow->show();
    m_pHelpCenterWindow->move(anchor.x() - m_pHelpCenterWindow->width() + 8,
                              anchor.y() - m_pHelpCenterWindow->height() + 4);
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

void MainHandleUI::showNoviceGuideFirstPage()
{
    m_pNoviceGuide->showNoviceGuideFirstPage();
}

bool MainHandleUI::isNoviceGuideShowing() const
{
    return m_pNoviceGuide && m_pNoviceGuide->isShowing();
}

void MainHandleUI::setNoviceGuideShowing(bool bShowing)
{
    m_pNoviceGuide->setShowing(bShowing);
}

// The guide is offered once a run, after the first show that follows a
// first start.
void MainHandleUI::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_bShowGuideOnShow)
        return;
    m_bShowGuideOnShow = false;
    QTimer::singleShot(kNoviceGuideDelayMs, this, &MainHandleUI::showNoviceGuideFirstPage);
}

bool MainHandleUI::isRecordStarting() const
{
    return m_pRecordSession->isRecordSessionActive();
}

void MainHandleUI::setSwitchClipBtnVisible(bool bShow)
{
    m_pRecordSession->setSwitchClipBtnVisible(bShow);
}

void MainHandleUI::setLiveStreaming(bool bStreaming)
{
    m_bIsLiveStreaming = bStreaming;
    m_pRecordSession->setLiveStreaming(bStreaming);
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

void MainHandleUI::grabPagePixmap(QPaintDevice *device)
{
    if (!device)
        return;
    render(device, QPoint(0, 0), QRegion(), RenderFlags(DrawWindowBackground | DrawChildren));
}

void MainHandleUI::setSettingsDialogVisible(bool bVisible)
{
    m_pSettingsHost->setVisibleWithMainWindow(bVisible);
}

void MainHandleUI::closeSettingsDialog()
{
    m_pSettingsHost->close();
}

void MainHandleUI::initSettingsDialog()
{
    m_pSettingsHost = new SettingsDialogHost(this);
    connect(m_pSettingsHost, &SettingsDialogHost::dialogCreated, this, &MainHandleUI::connectSettingsDialog);
    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(hub, &BridgeConnector::signalShowSettingDialog, this, &MainHandleUI::slotNewSettingsdlgShow);
    connect(hub, &BridgeConnector::signalShowPersonInfoInSettings, this, [this] {
        slotNewSettingsdlgShow();
        if (NewSettingsDialog *dialog = m_pSettingsHost->dialog())
            dialog->scrollToProfile();
    });
    connect(hub, &BridgeConnector::signalLogout, this, &MainHandleUI::slotLogoutAsked);
}

void MainHandleUI::connectSettingsDialog(NewSettingsDialog *dialog)
{
    connect(dialog, &NewSettingsDialog::sig_toRestartApp, this, [this] { slotLogOut(true, false); });
    connect(dialog, &NewSettingsDialog::sig_resolutionChanged, m_pRecordSession,
            &RecordSession::changeResolutionAndFps);
    connect(dialog, &NewSettingsDialog::sig_updateHotkey, this, &MainHandleUI::slot_updateHotkey);
    connect(dialog, &NewSettingsDialog::sig_trackSettings, this, &MainHandleUI::slot_trackSettings);
    connect(dialog, &NewSettingsDialog::sig_toTrackRecordSoundSetting, this,
            &MainHandleUI::slot_toTrackRecordSoundSetting);
    connect(dialog, &NewSettingsDialog::sig_toOpenSetPhoneNumberWidget, this,
            &MainHandleUI::slot_toOpenSetPhoneNumberWidget);
    connect(dialog, &NewSettingsDialog::sig_toOpenSetEmailWidget, this, &MainHandleUI::slot_toOpenSetEmailWidget);
    connect(dialog, &NewSettingsDialog::sig_updateForceClose, this, [this] {
        m_bIsLogout = false;
        slot_exitExec();
    });
    connect(dialog, &NewSettingsDialog::sig_notifyRecordSavePathChanged, m_pRecordSession,
            &RecordSession::recordSavePathChanged);
    // Read when a reminder is due: a recording may start while the dialog is open.
    dialog->setRunStateSource([this] {
        NewSettingsDialog::RunState state;
        state.recording = m_pRecordSession->isRecording();
        state.streaming = m_bIsLiveStreaming;
        state.recorderRunning = recordVideoManager::getInstance()->getRecordingState();
        return state;
    });
}

void MainHandleUI::slotNewSettingsdlgShow()
{
    SettingsDialogHost::RunState state;
    state.failedHotkeys = m_vecFailedHotkeys;
    state.recording = m_pRecordSession->isRecording();
    state.streaming = m_bIsLiveStreaming;
    state.recorderRunning = recordVideoManager::getInstance()->getRecordingState();
    m_pSettingsHost->open(state);
}

void MainHandleUI::slotLogoutAsked()
{
    VyoConfirmDialog confirm(this, tr("Logout"), tr("Are you sure you want to log out?"),
                             VyoConfirmDialog::ConfirmAndCancel, true, tr("OK"), tr("cancel"), true, QSize(420, 210));
    connect(BridgeConnector::getInstance(), &BridgeConnector::signalHideUserInfoWidget, &confirm,
            &VyoConfirmDialog::reject);
    if (confirm.exec() != VyoConfirmDialog::ExecConfirm)
        return;
    // Signed out means signed out: the restarted studio asks who signs in.
    clearCurrentAccountAutoLogin();
    slotLogOut(false, false);
}

void MainHandleUI::slot_trackSettings(QString strVideoQ, QString strLanguage, bool bAutoLogin, QString hotkeyUpdate)
{
    CSaTrack::CreateInstance()->track(QStringLiteral("SettingPanel"),
                                      {{QStringLiteral("setting_video_quality"), strVideoQ},
                                       {QStringLiteral("setting_Language"), strLanguage},
                                       {QStringLiteral("setting_auto_login"), bAutoLogin ? QStringLiteral("true")
                                                                                        : QStringLiteral("false")},
                                       {QStringLiteral("setting_shortcut"), hotkeyUpdate}});
}

void MainHandleUI::slot_toTrackRecordSoundSetting(bool bIsSystemSound)
{
    CSaTrack::CreateInstance()->track(QStringLiteral("SettingPanel"),
                                      {{QStringLiteral("setting_recordaudio"),
                                        bIsSystemSound ? QStringLiteral("systemaudio") : QStringLiteral("appaudio")}});
}

// The sign-in library's phone and e-mail editors are not part of the studio yet.
void MainHandleUI::slot_toOpenSetPhoneNumberWidget()
{
    qInfo() << "HHHHH ----- slot_toOpenSetPhoneNumberWidget";
}

void MainHandleUI::slot_toOpenSetEmailWidget()
{
    qInfo() << "HHHHH ----- slot_toOpenSetEmailWidget";
}

bool MainHandleUI::getRecordingState() const
{
    return recordVideoManager::getInstance()->getRecordingState();
}

void MainHandleUI::showCurrentSceneOnFirstShow()
{
    if (!m_pSceneShowWidget)
        return;
    m_pSceneShowWidget->showSceneOfCurrentEpisode();
    qInfo() << "MainHandleUI::showCurrentSceneOnFirstShow scene:" << m_pSceneShowWidget->getCurrentSceneId();
}

bool MainHandleUI::isPainterEditing() const
{
    VyoPainterBase::VyoGraphicsViewBase *board = m_pSceneShowWidget ? m_pSceneShowWidget->getCurrentPainter() : nullptr;
    return board && (board->isEditingText() || board->getSelectedItemCount() > 0);
}

void MainHandleUI::hidePopupsOnKeyPress()
{
    m_pChannelUsher->closeOnKeyPress();
    if (m_pViewPatternWidget)
        m_pViewPatternWidget->hide();
}

void MainHandleUI::toggleToolbarFullscreen()
{
    if (isNoviceGuideShowing() || !m_pToolBar)
        return;
    m_pToolBar->toggleFullscreen();
}

void MainHandleUI::onSpaceKeyPressed()
{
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
    m_bIsLogout = bRestart;
}

void MainHandleUI::setWebLaunchUrl(const QString &strUrl)
{
    m_strWebLaunchUrl = strUrl;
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
    m_pExitPrompt->ask({m_pLiveSession && m_pLiveSession->isPushing(),
                        UploadManager::getInstance()->uploadingCount() > 0,
                        m_pRecordSession && m_pRecordSession->isRecording()});
}

void MainHandleUI::stopRunningWork()
{
    if (m_pLiveSession && m_pLiveSession->isPushing())
        m_pLiveSession->slotToStopLiveStream();
    if (UploadManager::getInstance()->uploadingCount() > 0)
        UploadManager::getInstance()->cancelAllUploads();
    if (m_pRecordSession && m_pRecordSession->isRecording()) {
        emit stopRecordAndDeleteFile();
        OpenglImageManager::instance()->stopGenRecordFrame(m_nCurrentSceneIndex);
    }
}

// A forced sign-out asks nothing more. The web page's sign-in address goes
// only when a push or an upload was given up for it.
void MainHandleUI::slot_eixtAppImmediately()
{
    qInfo() << "slot_eixtAppImmediately";
    m_bIsLogout = true;
    m_bIsChangeLanguage = false;
    m_bIsModifyPwd = false;
    if ((m_pLiveSession && m_pLiveSession->isPushing()) || UploadManager::getInstance()->uploadingCount() > 0)
        m_strRestartLoginUrl.clear();
    stopRunningWork();
    saveSourceAndRestartApp();
}

void MainHandleUI::slot_recvWebSocketError(int iError)
{
    m_pSessionUpkeep->showSessionExpiredNotice(iError);
}

void MainHandleUI::slotLogOut(bool bIsChangeLanguage, bool bIsModifyPwd)
{
    m_bIsLogout = true;
    m_bIsChangeLanguage = bIsChangeLanguage;
    m_bIsModifyPwd = bIsModifyPwd;
    if (bIsModifyPwd)
        clearCurrentAccountAutoLogin();
    slot_exitExec();
}

void MainHandleUI::slot_abandonRecord(QString strMidDir)
{
    if (m_pSceneShowWidget)
        m_pSceneShowWidget->forgetStoppedMedia();
    m_pRecordSession->slot_abandonRecord(strMidDir);
}

void MainHandleUI::slot_continueRecord()
{
    m_pRecordSession->slot_continueRecord();
}

void MainHandleUI::slot_finishedRecord()
{
    if (m_pSceneShowWidget)
        m_pSceneShowWidget->forgetStoppedMedia();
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
    if (m_pSceneShowWidget)
        m_pSceneShowWidget->saveAllPainterInfo();
    microphonePropertyManager::getInstance()->saveMicrophoneConfig();
    if (m_pSourceStrips)
        m_pSourceStrips->saveSourceStatus();
    EpisodeInfoManager::getInstance()->removeTransientSources();
    EpisodeInfoManager::getInstance()->saveScenarioInfoToFile();
    SettingsDataManager::Instance()->saveAllSettingConfigs();
    saveV3dList();
    VyoSettings::instance()->sync();
    // The exit goes on once the web service heard of the sign-out, when it must.
    m_pExitFlow->leave();
    qInfo() << "QQQQ---saveSourceAndRestartApp--end";
}

void MainHandleUI::saveV3dList()
{
    if (SettingsDataManager::Instance()->getV3DSupportState())
        V3DInfoManager::getInstance()->writeV3dDataConfig();
}

void MainHandleUI::clearCurrentAccountAutoLogin()
{
    QVector<UserAccountInfo> accounts;
    SettingLocalAccount::readLocalAccount(accounts);
    VyoEngine::CoreEngine *session = VyoEngine::CoreEngine::instance();
    const int index =
        ExitFlow::currentAccountIndex(accounts, session->getUserId(), session->getLoginObject()->getLoginAccessToken());
    if (index >= 0)
        accounts[index].bRememberLoginState = false;
    SettingLocalAccount::saveLocalAccount(accounts);
}

void MainHandleUI::handleAppExitOrRestart()
{
    qInfo() << "QQQQ--handleAppExitOrRestart--start-";
    FileSourceTransferManager::getInstance()->abortAllTasks();
    if (!m_bIsLogout) {
        saveV3dList();
        emit sig_closeMainWindow();
        return;
    }
    VyoEngine::CoreEngine::instance()->getLoginObject()->clearLoginInfo();
    deleteLater();
    emit releaseParentWidget();
    qInfo() << "QQQQ--handleAppExitOrRestart--start---to quit qApp";
    QCoreApplication::quit();
    qInfo() << "QQQQ--handleAppExitOrRestart--start---to quit qApp end";

    QStringList logged = restartArguments();
    logged[3] = QLatin1String(kMaskedAddress);
    qInfo() << "QQQQ--Restart the Ocuvi program with these parameters:" << logged;
    if (!startRestartedProgram()) {
        qWarning() << "QQQQ--Restart the Ocuvi program failed,retry one time :";
        startRestartedProgram();
    }
}

QStringList MainHandleUI::restartArguments() const
{
    return {QStringLiteral("restart"), flagText(m_bIsChangeLanguage), flagText(m_bIsModifyPwd),
            addressWithoutQuery(m_strRestartLoginUrl), flagText(m_bLogoutOnRestart)};
}

bool MainHandleUI::startRestartedProgram() const
{
    QProcess process;
    process.setProgram(QCoreApplication::applicationFilePath());
    process.setArguments(restartArguments());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QLatin1String(RestartCommandLine::kSignInAddressVariable));
    if (!m_strRestartLoginUrl.isEmpty())
        environment.insert(QLatin1String(RestartCommandLine::kSignInAddressVariable), m_strRestartLoginUrl);
    process.setProcessEnvironment(environment);
    return process.startDetached();
}

void MainHandleUI::slotZoomView(bool bZoomIn)
{
    if (bZoomIn == m_bIsZoomView)
        return;
    trackControlPanelEvent(bZoomIn ? "full_screen" : "default_screen");
    SettingsDataManager::Instance()->setZoomView(bZoomIn);
    applyZoomView(bZoomIn);
}

void MainHandleUI::applyZoomView(bool zoomIn, bool unused)
{
    Q_UNUSED(unused)
    m_bIsZoomView = zoomIn;
    m_pStarterTaskHost->setZoomed(zoomIn);
    if (zoomIn) {
        if (m_pHelpCenterBtn)
            m_pHelpCenterBtn->hide();
        m_pLeftWidget->hide();
        m_pMainLayout->removeWidget(m_pLeftWidget);
        if (m_pFloatLeftContainer) {
            m_pFloatLeftContainer->addContentWidget(m_pLeftWidget);
            m_pLeftWidget->show();
        }
        m_pBrandButton->show();
        placeBrandButton();
        return;
    }
    if (m_pBrandButton)
        m_pBrandButton->hide();
    if (m_pFloatLeftContainer) {
        m_pFloatLeftContainer->hide();
        m_pLeftWidget->hide();
        m_pFloatLeftContainer->removeContentWidget(m_pLeftWidget);
        m_pMainLayout->insertWidget(0, m_pLeftWidget);
        m_pLeftWidget->show();
    }
    if (m_pHelpCenterBtn)
        m_pHelpCenterBtn->show();
}

void MainHandleUI::placeBrandButton()
{
    if (!m_pBrandButton || !m_pLeftWidget || !m_pBrandButton->isVisible())
        return;
    m_pBrandButton->setGeometry(0, kBrandButtonTop, m_pBrandButton->width(), m_pBrandButton->height());
    m_pBrandButton->raise();
}

void MainHandleUI::slotBrandButtonClicked()
{
    if (!m_pFloatLeftContainer)
        return;
    m_pBrandButton->hide();
    m_pFloatLeftContainer->show();
    m_pFloatLeftContainer->raise();
    placeFloatLeftContainer();
}

// The container reaches past the page's edges so its own border stays outside.
void MainHandleUI::placeFloatLeftContainer()
{
    if (!m_pFloatLeftContainer || !m_pFloatLeftContainer->isVisible())
        return;
    m_pFloatLeftContainer->resize(kFloatContainerWidth, height() + 20);
    m_pFloatLeftContainer->move(-9, -6);
}

void MainHandleUI::placeHelpCenterBtn()
{
    if (!m_pHelpCenterBtn)
        return;
    const QRect page = geometry();
    m_pHelpCenterBtn->setGeometry(page.right() - 45, page.bottom() - 43, HelpCenterBtn::kSide, HelpCenterBtn::kSide);
    m_pStarterTaskHost->placeTaskTip();
}

void MainHandleUI::slotMakeViewPortrait(bool bPortrait)
{
    if (m_bPreparationLocked || bPortrait == m_bIsViewPortrait)
        return;
    trackControlPanelEvent(bPortrait ? "portrait" : "landscape");
    m_bIsViewPortrait = bPortrait;
    SettingsDataManager::Instance()->setViewPortrait(bPortrait);
    // Also the scenes not shown yet find their rectangles of the new orientation.
    EpisodeInfoManager::getInstance()->turnChannelGeometries(bPortrait);
    const QString sceneId = m_pSceneShowWidget ? m_pSceneShowWidget->getCurrentSceneId() : QString();
    emit BridgeConnector::getInstance()->signalViewOrientationChanged(sceneId, bPortrait);
}

void MainHandleUI::slotShowViewPatternWidget()
{
    if (m_pViewPatternWidget)
        m_pViewPatternWidget->deleteLater();
    m_pViewPatternWidget = new ViewPatternWidget(this);
    connect(m_pViewPatternWidget, &ViewPatternWidget::signalZoomView, this, &MainHandleUI::slotZoomView);
    connect(m_pViewPatternWidget, &ViewPatternWidget::signalViewPatternChanged, this,
            &MainHandleUI::slotMakeViewPortrait);
    m_pViewPatternWidget->show();
    m_pViewPatternWidget->raise();
}

void MainHandleUI::slotBindToolbarToCurrentPainter()
{
    if (!m_pToolBar || !m_pSceneShowWidget || !m_pToolBar->getGraffitiToolbar())
        return;
    m_pToolBar->getGraffitiToolbar()->registerSceneView(m_pSceneShowWidget->getCurrentSceneId(),
                                                        m_pSceneShowWidget->getCurrentPainter());
}

void MainHandleUI::slot_newAddOneScene(QString sceneID)
{
    if (!m_pToolBar || !m_pSceneShowWidget || !m_pToolBar->getGraffitiToolbar())
        return;
    if (m_pSceneShowWidget->getCurrentSceneId() != sceneID)
        return;
    m_pToolBar->getGraffitiToolbar()->attachToSceneView(sceneID, m_pSceneShowWidget->getCurrentPainter());
}

void MainHandleUI::slot_switchToExistScene(QString sceneID)
{
    slot_newAddOneScene(sceneID);
}

void MainHandleUI::slot_deleteScene(QString sceneID)
{
    if (m_pToolBar && m_pToolBar->getGraffitiToolbar())
        m_pToolBar->getGraffitiToolbar()->removeSceneView(sceneID);
}

void MainHandleUI::slotToolBarResized()
{
    maskWidget *mask = m_pRecordSession->recordMask();
    if (mask && m_pSceneShowWidget) {
        const QRect sceneRect = m_pSceneShowWidget->rect();
        mask->setMaskRect(sceneRect);
        mask->setGeometry(0, 0, sceneRect.width(), m_pSceneShowWidget->height());
    }
    emit BridgeConnector::getInstance()->signalNotifyCursor();
    if (m_pViewPatternWidget && m_pViewPatternWidget->isVisible())
        m_pViewPatternWidget->hide();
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
    const QPoint globalPos = press->globalPos();
    if (!m_pChannelUsher->handlePress(globalPos))
        closeFloatLeftContainerOnPress(globalPos);
    if (m_pViewPatternWidget && m_pViewPatternWidget->isVisible() && !containsGlobal(m_pViewPatternWidget, globalPos))
        m_pViewPatternWidget->hide();
    return QWidget::eventFilter(watched, event);
}

void MainHandleUI::slot_showChannelUsherWidget(QString sceneId)
{
    NewChannelUsherWidget *guide = m_pChannelUsher->guideFor(sceneId);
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
    if (!m_pNavigateWidget->contentAnchorPos(anchor))
        anchor = m_pLeftWidget->mapToGlobal(QPoint(m_pLeftWidget->width(), 0));
    guide->move(anchor.x(), anchor.y() - 4);
}

void MainHandleUI::closeFloatLeftContainerOnPress(const QPoint &globalPos)
{
    if (!m_pFloatLeftContainer || !m_pFloatLeftContainer->isVisible()
        || containsGlobal(m_pFloatLeftContainer, globalPos))
        return;
    m_pFloatLeftContainer->hide();
    if (m_pBrandButton) {
        m_pBrandButton->show();
        m_pBrandButton->raise();
        placeBrandButton();
    }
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

void MainHandleUI::slotShowSwitchTeamWidget()
{
    if (m_pPersonalManagerWidget)
        return;
    m_pPersonalManagerWidget = new PersonalManagerWidget(this);
    qInfo() << "TTTTT==new personal manager widget : " << m_pPersonalManagerWidget.data();
    connect(m_pPersonalManagerWidget, &PersonalManagerWidget::signalGetBaseLocation, this, [this](QPoint &pos) {
        if (m_pNavigateWidget)
            m_pNavigateWidget->getBaseLocation(pos);
    });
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

void MainHandleUI::slotShowMessageCenterDlg(QPoint &anchor)
{
    if (!m_pMsgCenterDlg) {
        m_pMsgCenterDlg = new MsgCenterDlg(this);
        m_pMsgCenterDlg->hide();
    }
    m_pMsgCenterDlg->reloadContent();
    if (m_bMsgCenterShowPending)
        return;
    m_bMsgCenterShowPending = true;
    const QPoint at = anchor;
    QTimer::singleShot(300, this, [this, at] {
        m_bMsgCenterShowPending = false;
        if (!m_pMsgCenterDlg)
            return;
        m_pMsgCenterDlg->move(m_pMsgCenterDlg->popupPositionFor(at));
        m_pMsgCenterDlg->show();
        m_pMsgCenterDlg->raise();
        m_pMsgCenterDlg->activateWindow();
    });
}

void MainHandleUI::slot_updateNickName(QString strNickName)
{
    if (m_pNavigateWidget)
        m_pNavigateWidget->setNickName(strNickName);
}

void MainHandleUI::trackLiveStreamEvent(const QString &operation, const QString &serverText, int seconds)
{
    EVENTPARAMS params;
    params.insert(QStringLiteral("live_stream"), operation);
    if (operation == QLatin1String("start_stream"))
        params.insert(QStringLiteral("video_frame"),
                      SettingsDataManager::Instance()->isViewPortrait() ? QStringLiteral("portrait")
                                                                        : QStringLiteral("landscape"));
    if (operation == QLatin1String("stream_connected") || operation == QLatin1String("stop_stream"))
        params.insert(QStringLiteral("stream_server"), serverText);
    if (seconds > 0)
        params.insert(QStringLiteral("stream_duration"), QString::number(seconds));
    CSaTrack::CreateInstance()->track(QStringLiteral("ControlPanel"), params);
}

void MainHandleUI::trackVideoPreviewEvent(const QString &operation, const QTime *recordTime)
{
    RecordSession::trackVideoPreviewEvent(operation, recordTime);
}

void MainHandleUI::trackPrompterEvent(const QString &operation)
{
    CSaTrack::CreateInstance()->track(QStringLiteral("prompter"), {{QStringLiteral("operation_type"), operation}});
}

void MainHandleUI::trackMessageCenterEvent()
{
    CSaTrack::CreateInstance()->track(QStringLiteral("Notification"),
                                      {{QStringLiteral("operation_type"), QStringLiteral("checknoti")}});
}

QString MainHandleUI::parseRtmpHost(const QString &url)
{
    const QLatin1String scheme("rtmp://");
    if (url.isEmpty() || !url.contains(scheme))
        return QString();
    const QString rest = url.mid(scheme.size());
    const int slash = rest.indexOf(QLatin1Char('/'));
    return slash < 0 ? rest : rest.left(slash);
}

CurrentSceneAutoRecordTraceContext MainHandleUI::traceContextFromToken(const CurrentSceneAutoRecordToken &token)
{
    CurrentSceneAutoRecordTraceContext context;
    context.runId = token.runId;
    context.generation = token.generation;
    context.segmentIndex = token.segmentIndex;
    return context;
}

void MainHandleUI::registerHotkey(int type)
{
    auto *hotkey = new QHotkey(this);
    connect(hotkey, &QHotkey::activated, this,
            [this, type] { hotkeyActivatedByType(SettingsDataManager::HOTKEY_TYPE(type)); });
    delete m_mapHotkey.value(type);
    m_mapHotkey[type] = hotkey;
}

void MainHandleUI::setCustomHotkey(SettingsDataManager::HOTKEY_TYPE type, QHotkey *hotkey, QString key,
                                   bool autoRegister)
{
    if (!hotkey)
        return;
    if (key.isEmpty()) {
        qInfo() << "ApplicationFacade::setCustomHotkey: value is empty" << key;
        return;
    }
    if (hotkey->setShortcut(QKeySequence(key, QKeySequence::NativeText), autoRegister)) {
        m_vecFailedHotkeys.removeAll(type);
        return;
    }
    qWarning() << "ApplicationFacade::setCustomHotkey:" << key << "---failed";
    if (!m_vecFailedHotkeys.contains(type))
        m_vecFailedHotkeys.append(type);
}

void MainHandleUI::slot_updateHotkey(SettingsDataManager::HOTKEY_TYPE eType, QString strKey)
{
    QHotkey *hotkey = m_mapHotkey.value(eType);
    if (!hotkey)
        return;
    m_mapHotkeyText[eType] = strKey;
    setCustomHotkey(eType, hotkey, strKey, true);
    NewSettingsDialog *dialog = m_pSettingsHost->dialog();
    if (dialog && m_vecFailedHotkeys.contains(eType))
        dialog->showHotkeySetFailedTip(eType,
                                       QStringLiteral("Hot keys:%1 failed to set,please set other keys").arg(strKey));
}

void MainHandleUI::hotkeyActivatedByType(SettingsDataManager::HOTKEY_TYPE type)
{
    qInfo() << "hotkeyActivatedByType---" << type;
    if (m_bConfirmShowing || isNoviceGuideShowing())
        return;
    const HotkeyRow *row = hotkeyRow(type);
    if (!row)
        return;
    emit(BridgeConnector::getInstance()->*row->signal)();
    if (type == SettingsDataManager::HOTKEY_RECORD)
        onRecordHotkey();
}

void MainHandleUI::onRecordHotkey()
{
    if (isNoviceGuideShowing() || m_bIsLiveStreaming)
        return;
    if (isVisible() && m_pToolBar)
        m_pToolBar->clickRecordBtn();
}
