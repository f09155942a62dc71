#include "MainHandleUI.h"

#include "CoreEngine.h"
#include "EpisodeInfoManager.h"
#include "NavigateWidget.h"
#include "RestartCommandLine.h"
#include "SettingLocalAccount.h"
#include "SettingsDataManager.h"
#include "VyoSettings.h"
#include "VyoExternalMediaManager.h"
#include "VyoTitleBar.h"
#include "contentmanager/ContentManagerWidget.h"
#include "storyboard/CurrentSceneAutoRecordTrace.h"
#include "recordmanager/recordVideoManager.h"
#include "toolbar/microphonePropertyManager.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QProcess>
#include <QVBoxLayout>

namespace {

const int kTitleBarHeight = 40;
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

} // namespace

MainHandleUI::MainHandleUI(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MainWindow"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    createTitleBar(this);
    layout->addWidget(m_pTitleBar);
    // The left pane; the scene area beside it comes with the page's layout.
    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    m_pNavigateWidget = new NavigateWidget(EpisodeInfoManager::getInstance(), this);
    body->addWidget(m_pNavigateWidget);
    body->addStretch();
    layout->addLayout(body, 1);
    initRecordAudioResource();
}

// The record road's own connections come with the page's recording slots.
void MainHandleUI::initRecordAudioResource()
{
    qInfo() << "HHHHH--MainHandleUI::initRecordAudioResource() call start.";
    recordVideoManager::getInstance()->initAudioPlayer();
    VyoExternalMediaManager::instance()->startPlayerAudio(0);
    qInfo() << "HHHHH--MainHandleUI::initRecordAudioResource() call end.";
}

void MainHandleUI::setAutoRecordLocked(bool locked)
{
    for (ContentManagerWidget *panel : findChildren<ContentManagerWidget *>())
        panel->setAutoRecordLocked(locked);
    CurrentSceneAutoRecordTraceContext context;
    context.sceneId = EpisodeInfoManager::getInstance()->getCurrentSceneId();
    CurrentSceneAutoRecordTrace::info(QStringLiteral("content-panels-locked"), context,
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
    m_bIsFirstTimeRunning = bFirstRun;
    qInfo() << "MainHandleUI::setRunningState first run:" << bFirstRun;
}

bool MainHandleUI::isRecordStarting() const
{
    return m_bRecordStarting;
}

void MainHandleUI::showRecordPausedTip(bool bShow)
{
    if (m_pTitleBar)
        m_pTitleBar->setRecordPausedVisible(bShow);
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

// The page has no scene area or drawing tool bar yet, so nothing is open.
void MainHandleUI::prepareForClipPage()
{
}

void MainHandleUI::grabPagePixmap(QPaintDevice *device)
{
    if (!device)
        return;
    render(device, QPoint(0, 0), QRegion(), RenderFlags(DrawWindowBackground | DrawChildren));
}

// No settings dialog is hosted by the page yet.
void MainHandleUI::setSettingsDialogVisible(bool bVisible)
{
    Q_UNUSED(bVisible)
}

// No settings dialog is hosted by the page yet.
void MainHandleUI::closeSettingsDialog()
{
}

// No scene area is on the page yet.
void MainHandleUI::loadCurrentSceneToShow()
{
}

void MainHandleUI::setRestartAfterExit(bool bRestart)
{
    m_bIsLogout = bRestart;
}

void MainHandleUI::setWebLaunchUrl(const QString &strUrl)
{
    m_strWebLaunchUrl = strUrl;
}

// The web service client offers no web-launch check yet; the token is never
// logged, only the refusal.
void MainHandleUI::checkWebLaunchTokenAuthor(const QString &token)
{
    Q_UNUSED(token)
    qWarning() << "MainHandleUI: no web-launch token check in this web service client; the address only showed the window";
}

void MainHandleUI::checkIsCurrentLiveAuthOperationSuccess(const QString &openId, bool bSuccess)
{
    qInfo() << "LIVELIVE===live auth success:" << bSuccess;
    emit signalLiveAuthorizeSucc(openId, bSuccess);
}

// No exit notice exists yet for a running recording, push or upload.
void MainHandleUI::slot_exitExec()
{
    saveSourceAndRestartApp();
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
    qInfo() << "MainHandleUI::slot_abandonRecord" << strMidDir;
}

void MainHandleUI::slot_continueRecord()
{
    qInfo() << "MainHandleUI::slot_continueRecord";
}

void MainHandleUI::slot_finishedRecord()
{
    qInfo() << "MainHandleUI::slot_finishedRecord";
}

void MainHandleUI::slot_videoDurationChanged(int iDuration)
{
    qInfo() << "RecorderPreviewDlg::sig_videoDurationChanged--iDuration:" << iDuration;
}

void MainHandleUI::slot_enableContinueRecordBtn(bool bEnable)
{
    qInfo() << "MainHandleUI::slot_enableContinueRecordBtn" << bEnable;
}

void MainHandleUI::saveSourceAndRestartApp()
{
    qInfo() << "QQQQ---saveSourceAndRestartApp--start";
    microphonePropertyManager::getInstance()->saveMicrophoneConfig();
    SettingsDataManager::Instance()->saveAllSettingConfigs();
    VyoSettings::instance()->sync();
    // No server sign-out request exists yet, so every exit goes on at once.
    handleAppExitOrRestart();
    qInfo() << "QQQQ---saveSourceAndRestartApp--end";
}

void MainHandleUI::clearCurrentAccountAutoLogin()
{
    QVector<UserAccountInfo> accounts;
    SettingLocalAccount::readLocalAccount(accounts);
    VyoEngine::CoreEngine *session = VyoEngine::CoreEngine::instance();
    const quint64 userId = session->getUserId();
    const QString accessToken = session->getLoginObject()->getLoginAccessToken();
    for (UserAccountInfo &account : accounts) {
        const bool sameUser = userId != 0 && account.strUserId == QString::number(userId);
        const bool sameToken = !accessToken.isEmpty() && account.strAccessToken == accessToken;
        if (sameUser || sameToken) {
            account.bRememberLoginState = false;
            break;
        }
    }
    SettingLocalAccount::saveLocalAccount(accounts);
}

void MainHandleUI::handleAppExitOrRestart()
{
    qInfo() << "QQQQ--handleAppExitOrRestart--start-";
    if (!m_bIsLogout) {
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
