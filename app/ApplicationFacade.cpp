/*
 * Takes a run from the start parameters to a signed-in studio and on to the quit, one signal or
 * timer at a time. startLogin() chooses how to sign in; a success leads to finishLogin(), which
 * brings up the main window before it drops the sign-in window. The update check depends on the
 * same state: it starts at once when the sign-in window asks, while a silent sign-in holds it back
 * until it has succeeded or failed. The two window pointers are null while their window is not
 * there, so slots that can run at other stages test them first.
 */
#include "ApplicationFacade.h"

#include "BackgroundProbe.h"
#include "studiodesk/BridgeConnector.h"
#include "studiodesk/DesktopOpener.h"
#include "CAboutSetWidget.h"
#include "CoreEngine.h"
#include "MainWindowPlacement.h"
#include "studiodesk/NewMainWindowHandler.h"
#include "studiodesk/publish/CloudDiskSington.h"
#include "vyoimage/OpenglImageManager.h"
#include "studiodesk/SentryUtils.h"
#include "SettingLocalAccount.h"
#include "SettingsDataManager.h"
#include "SignInRoad.h"
#include "platform/TerminationWatcher.h"
#include "platform/UpdateOutcome.h"
#include "platform/UserFolders.h"
#include "VyoConfirmDialog.h"
#include "VyoServicesConfig.h"
#include "VyoUtils.h"
#include "vyocommonlib/widgets/VyoUpdateTipDlg.h"
#include "WebProxyEngine.h"
#include "newLoginMainWidget.h"
#include "ocuviApplication.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QTranslator>
#include <QWindow>

namespace {

// The pause between a successful QR sign-in and finishLogin(); the event loop keeps running
// meanwhile.
const int kQrLoginDelayMs = 500;
// The mode stored after a failed GPU probe; a start that finds it already stored skips the probe.
const int kGpuCpuMode = 3;
// 3 is Qt::Dialog: the bit of Qt::Window, 1, together with the dialog bit, 2.
const Qt::WindowFlags kDialogWindowType = Qt::WindowFlags(3);

// The "ocuvi://" address the process was started with; empty in a program
// whose application object is not the studio's.
QString startAddress()
{
    // qobject_cast also gives null for a null instance, so the address is empty before an
    // application object exists.
    const auto *app = qobject_cast<ocuviApplication *>(QCoreApplication::instance());
    return app ? app->startUrl() : QString();
}

// Changing the flags of a shown window hides it: only when they change.
void addDialogWindowType(QWidget *window)
{
    // The type bits are added to the flags the window already has. Callers show the window
    // afterwards, since one whose flags did change is left hidden.
    const Qt::WindowFlags flags = window->windowFlags() | kDialogWindowType;
    if (flags != window->windowFlags())
        window->setWindowFlags(flags);
}

void showReminder(const QString &message)
{
    VyoConfirmDialog dialog(nullptr, ApplicationFacade::tr("Reminder"), message, 1, true,
                            ApplicationFacade::tr("OK"), ApplicationFacade::tr("Cancel"), true, QSize(420, 210),
                            false);
    // exec() runs an event loop of its own: the caller goes on only when the dialog is closed, and
    // other slots of the facade can run meanwhile.
    dialog.exec();
}

} // namespace

ApplicationFacade *ApplicationFacade::instance()
{
    // Made on the first call. The object behind the pointer is not destroyed at exit, so the
    // destructor, which deletes widgets, does not run after the application object is gone.
    static ApplicationFacade *const facade = new ApplicationFacade;
    return facade;
}

ApplicationFacade::ApplicationFacade()
    : m_pWebProxy(VyoEngine::WebProxyEngine::createInstance(this))
{
    connect(m_pWebProxy, &VyoEngine::WebProxyEngine::requestUpgradeFinished, this,
            &ApplicationFacade::slot_requestUpdateFinished);
    connect(m_pWebProxy, &VyoEngine::WebProxyEngine::signalGetAccessTokenFinishedByRefreshToken, this,
            &ApplicationFacade::slotGetAccessTokenFinished);
    // Asking for the engine creates it: it exists from the start of the process on.
    connect(OpenglImageManager::instance(), &OpenglImageManager::bgHwNotSupport, this,
            &ApplicationFacade::onBgHwNotSupport);
    // qGuiApp is null until an application object exists, and connect() needs a sender.
    if (qGuiApp)
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
                &ApplicationFacade::onApplicationStateChanged);
    VyoUtils::setTarselVersion(false);
}

ApplicationFacade::~ApplicationFacade()
{
    CloudDiskSington::getInstance()->destroyCloudDiskWindow();
    // delete accepts null, so this holds before the sign-in window is made and after finishLogin()
    // has cleared the pointer.
    delete m_pLoginWidget;
    delete m_pMainWindow;
}

namespace {

QString firstRunMarker()
{
    // Only the existence of this file counts; writeFirstRunMarker() leaves it empty.
    return QStringLiteral("%1/vyo.data.new").arg(UserFolders::dataDir());
}

// The newcomer guide is offered on one start only.
void writeFirstRunMarker()
{
    // QSaveFile does not create missing folders, so the data folder is made first.
    QDir().mkpath(UserFolders::dataDir());
    // The file appears under its name only with commit(). A failure is logged and nothing more:
    // the next start then counts as a first one again.
    QSaveFile marker(firstRunMarker());
    if (!marker.open(QIODevice::WriteOnly) || !marker.commit())
        qWarning() << "ApplicationFacade: the first-run marker could not be written:" << marker.errorString();
}

} // namespace

bool ApplicationFacade::checkOcuviIsFirstRunning()
{
    // Kept in the member because createMainWindow() writes the marker later: a fresh look at the
    // file would then say no. Both windows are given the member, which starts as false, so this
    // has to run before startLogin().
    m_bIsFirstRunning = !QFileInfo::exists(firstRunMarker());
    qInfo() << "HHHHH ----- checkOcuviIsFirstRunning(),m_bIsFirstRunning=" << m_bIsFirstRunning;
    return m_bIsFirstRunning;
}

// The scheme sign-in text may carry a token: it is kept, never logged.
void ApplicationFacade::startLogin(bool bIsRestart, bool bIsChangeLanguage, bool bIsModifyPassword,
                                   const QString &strSchemeLogin, bool bLogOutOpenForget)
{
    // Stored before anything else: decideLogin() reads its parameters from the members, and so do
    // slots that run much later.
    m_bIsRestart = bIsRestart;
    m_bIsChangeLanguage = bIsChangeLanguage;
    m_bIsModifyPassword = bIsModifyPassword;
    m_strSchemeLogin = strSchemeLogin;
    m_bLogOutOpenForget = bLogOutOpenForget;
    qInfo() << "Start the Ocuvi program with these parameters -- Restart value:" << m_bIsRestart
            << ",isChangeLanguage value:" << m_bIsChangeLanguage
            << ",isModifyPassword value:" << m_bIsModifyPassword
            << ",log out and open forget widget state:" << m_bLogOutOpenForget;
    // Set before decideLogin(), which already sends a web request when it signs in silently.
    SettingsDataManager::Instance()->setUseNewWebService(true);
    decideLogin();
    // decideLogin() has just set m_bSilentLogin. After a silent start the request is made by
    // finishLogin() on success, and by slotGetAccessTokenFinished() or onLoginFailed() on failure.
    if (!m_bSilentLogin)
        requestUpgradeList();
}

// Has an effect only while the sign-in window exists: after startLogin() has created it and before
// finishLogin() drops it.
void ApplicationFacade::tellKeyringKeptAccount()
{
    if (m_pLoginWidget)
        m_pLoginWidget->tellKeyringKeptAccount();
}

void ApplicationFacade::decideLogin()
{
    // Needed for a silent sign-in too: the hidden window's loginUseAccessToken() carries it on,
    // and the window's signals report how it ended.
    createLoginWindow();
    const QString address = startAddress();
    // The stored accounts are read only when no earlier rule applies.
    const SignInRoad::Road road = SignInRoad::decide(m_strSchemeLogin, address, m_bLogOutOpenForget, true);
    switch (road) {
    case SignInRoad::SchemeText:
        qInfo() << "Restart with scheme token.";
        normalLoginWithUI();
        m_pLoginWidget->loginMgrInstance(m_strSchemeLogin);
        return;
    case SignInRoad::StartAddress:
        qInfo() << "Start with scheme token.";
        normalLoginWithUI();
        m_pLoginWidget->loginMgrInstance(address);
        return;
    case SignInRoad::ForgetPage:
        // The steps of normalLoginWithUI(), with openForgetWidget() put in before the window is
        // shown. Here and in the two cases above m_bSilentLogin keeps its initial false, so
        // startLogin() asks for updates at once.
        qInfo() << "Start with limit login count, open forget widget";
        addDialogWindowType(m_pLoginWidget);
        m_pLoginWidget->firstTimeRunningOcuvi(m_bIsFirstRunning);
        m_pLoginWidget->openForgetWidget();
        placeLoginWindow();
        return;
    // Both remaining answers end here, whichever was returned: checkUserConfigForLogin() reads the
    // stored accounts and chooses between the silent sign-in and the window.
    case SignInRoad::Silent:
    case SignInRoad::Window:
        m_bSilentLogin = checkUserConfigForLogin();
        if (m_bSilentLogin)
            loginByRefreshToken();
        else
            normalLoginWithUI();
        return;
    }
}

// True only if the first stored account is remembered, has both tokens and no password change led
// to this start. With two accounts stored, a first one that is not remembered sends the user to
// the window; the second is not tried. m_curAccount is set to the first account even when a later
// test says no.
bool ApplicationFacade::checkUserConfigForLogin()
{
    m_localAccounts.clear();
    SettingLocalAccount::readLocalAccount(m_localAccounts);
    if (m_localAccounts.isEmpty())
        return false;
    m_curAccount = m_localAccounts.first();
    if (!m_curAccount.bRememberLoginState) {
        qInfo() << "-- ApplicationFacade::checkUserConfigForLogin -- bRememberLoginState=false";
        return false;
    }
    // One missing token is enough to say no. The refresh token is the one loginByRefreshToken()
    // sends.
    if (m_curAccount.strAccessToken.isEmpty() || m_curAccount.strRefreshToken.isEmpty()) {
        qInfo() << "-- ApplicationFacade::checkUserConfigForLogin -- user token is empty.";
        return false;
    }
    // After a password change the window asks, even with both tokens present.
    if (m_bIsModifyPassword) {
        qInfo() << "-- ApplicationFacade::checkUserConfigForLogin -- m_bIsModifyPassword is true.";
        return false;
    }
    qInfo() << "-- checkUserConfigForLogin -- return true";
    return true;
}

// Nothing is shown: the start waits for the answer, which always comes (a
// request that cannot be sent answers with a network error).
void ApplicationFacade::loginByRefreshToken()
{
    m_pWebProxy->requestGetAccessTokenByRefreshToken(m_curAccount.strRefreshToken);
}

// There are three outcomes. An error in either code leaves the stored tokens as they were and
// shows the window. Success with iRemainPeriod at 0 or more saves the new pair and signs in
// through the hidden window. Success with -1 saves the new pair too, but clears the remembered
// state and shows the window.
void ApplicationFacade::slotGetAccessTokenFinished(int networkError, int iReturnCode, int, const QString &errorString,
                                                   const QString &strNewAccessToken,
                                                   const QString &strNewRefreshToken, const QString &,
                                                   int iRemainPeriod)
{
    bool failed = false;
    if (networkError != 0 || iReturnCode != 0) {
        failed = true;
        qInfo() << "-- ApplicationFacade::slotGetAccessTokenFinished -- code =" << iReturnCode
                << "errorstring:" << errorString << "networkerror:" << networkError;
    } else {
        m_curAccount.strAccessToken = strNewAccessToken;
        m_curAccount.strRefreshToken = strNewRefreshToken;
        // The stay-signed-in period has run out: the new tokens are kept, the window asks.
        if (iRemainPeriod < 0) {
            // Saved with the account below, so the next start also goes to the window:
            // checkUserConfigForLogin() stops at this flag.
            m_curAccount.bRememberLoginState = false;
            failed = true;
            if (m_pLoginWidget)
                m_pLoginWidget->updateStayedState(false);
        }
        // m_curAccount is a copy of the list's entry, so the change goes back into the list before
        // the list is saved. Both happen before loginUseAccessToken(), which is handed no token.
        updateLocalAccount(m_curAccount);
        SettingLocalAccount::saveLocalAccount(m_localAccounts);
        if (!failed && m_pLoginWidget)
            m_pLoginWidget->loginUseAccessToken();
    }
    if (!failed)
        return;
    // m_bSilentLogin stays true, so this flag is what keeps finishLogin() from asking for updates
    // again: the request goes out below.
    m_bSilentLoginFailed = true;
    normalLoginWithUI();
    requestUpgradeList();
}

void ApplicationFacade::updateLocalAccount(const UserAccountInfo &account)
{
    // The equality of UserAccountInfo decides what counts as the same account. A match is replaced
    // in place, so the first account, the one used for the silent sign-in, stays first; an unknown
    // account goes to the end.
    const int index = m_localAccounts.indexOf(account);
    if (index < 0)
        m_localAccounts.append(account);
    else
        m_localAccounts[index] = account;
}

void ApplicationFacade::createLoginWindow()
{
    // A second call keeps the existing window. Making another would lose the pointer to the first,
    // whose signals would stay connected.
    if (m_pLoginWidget)
        return;
    m_pLoginWidget = new newLoginMainWidget(nullptr);
    connect(m_pLoginWidget, &newLoginMainWidget::sig_wechatQRLoginSuccess, this,
            &ApplicationFacade::onWechatQRLoginSuccess);
    connect(m_pLoginWidget, &newLoginMainWidget::sig_LoginSuccess, this, &ApplicationFacade::onLoginSuccess);
    connect(m_pLoginWidget, &newLoginMainWidget::sig_LoginFailed, this, &ApplicationFacade::onLoginFailed);
}

// Also the way back from a silent sign-in that failed: until then the window exists but has not
// been shown.
void ApplicationFacade::normalLoginWithUI()
{
    if (!m_pLoginWidget)
        return;
    addDialogWindowType(m_pLoginWidget);
    m_pLoginWidget->firstTimeRunningOcuvi(m_bIsFirstRunning);
    placeLoginWindow();
    qInfo() << "-- ApplicationFacade::normalLoginWithUI -- :show login window";
}

// By the first listed screen's size, from the origin: not necessarily the
// primary screen, and its own origin is not added.
void ApplicationFacade::placeLoginWindow()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    const QSize size = m_pLoginWidget->size();
    // Without a listed screen the position is left to the window system, and the window is shown
    // all the same.
    if (!screens.isEmpty()) {
        const QPoint position = MainWindowPlacement::onFirstScreen(screens.first()->geometry().size(), size);
        m_pLoginWidget->setGeometry(QRect(position, size));
    }
    m_pLoginWidget->resize(size);
    m_pLoginWidget->show();
}

// While the sign-in window is visible and nobody is signed in, that window takes the text; once
// finishLogin() has dropped it, the main window does. A text that comes while the sign-in window
// exists but is hidden, as during a silent sign-in, has no effect.
void ApplicationFacade::slot_messageReceived(QString strMsg)
{
    // Only the arrival is logged, since the text may carry a token.
    qInfo() << "ApplicationFacade::slot_messageReceived:";
    const bool signedIn = VyoEngine::CoreEngine::instance()->getLoginObject()->haveLogin();
    if (m_pLoginWidget && m_pLoginWidget->isVisible() && !strMsg.isEmpty() && !signedIn) {
        m_pLoginWidget->show();
        m_pLoginWidget->activateWindow();
        m_pLoginWidget->raise();
        m_pLoginWidget->loginMgrInstance(strMsg);
    }
    if (m_pMainWindow && !m_pLoginWidget && !strMsg.isEmpty())
        m_pMainWindow->slotWebSchemeLogin(strMsg);
}

// Reads the account from the session, so it belongs after a successful sign-in. Both success slots
// call it first, so that a crash while the main window is being opened is already reported with
// the user.
void ApplicationFacade::setCrashReportUser()
{
    const QString processor = VyoUtils::getProcessorName();
    const VyoEngine::CoreEngine *session = VyoEngine::CoreEngine::instance();
    SentryUtils::setSentryUser(QString::number(session->getUserId()), session->getUserName(),
                               session->getTelephone(), session->getEmail(), session->getStudioAccountId(),
                               session->getVendorAccountId(), processor);
}

void ApplicationFacade::onLoginSuccess()
{
    setCrashReportUser();
    // Fetched now because finishLogin() clears the pointer to the window that holds it.
    const QString notice = m_pLoginWidget ? m_pLoginWidget->notRememberedNotice() : QString();
    finishLogin();
    // The sign-in window is gone: the studio page says it.
    if (!notice.isEmpty())
        emit BridgeConnector::getInstance()->signal_showTipMsg(notice);
}

void ApplicationFacade::onWechatQRLoginSuccess()
{
    setCrashReportUser();
    // Only the change of windows waits. With this object as the context, the timer does nothing
    // once the facade is deleted.
    QTimer::singleShot(kQrLoginDelayMs, this, &ApplicationFacade::finishLogin);
}

// The GPU probe takes seconds: it runs beside the studio page once that is
// on screen, never before it.
void ApplicationFacade::finishLogin()
{
    // The sign-in window's screen decides where the main window goes.
    showMainwindowHandler();
    // A zero timer fires when an event loop next gets control, so the probe starts outside this
    // call. That can be the main loop or the loop of the reminder opened below.
    QTimer::singleShot(0, this, &ApplicationFacade::detectVirtualBackgroundSupport);
    // The main window is on screen by now. Closing the last visible window would, by Qt's default,
    // end the application.
    if (m_pLoginWidget) {
        m_pLoginWidget->close();
        m_pLoginWidget = nullptr;
    }
    // The update check that startLogin() put off. If the silent sign-in failed on the way, the
    // request was already made then.
    if (m_bSilentLogin && !m_bSilentLoginFailed)
        requestUpgradeList();
    // Last, because the reminder it may open holds this call until it is closed; the change of
    // windows is complete by then.
    checkDisplayDriver();
}

void ApplicationFacade::onLoginFailed()
{
    // For a sign-in that was not silent the flag changes nothing: finishLogin() reads it only
    // together with m_bSilentLogin.
    m_bSilentLoginFailed = true;
    normalLoginWithUI();
    requestUpgradeList();
}

void ApplicationFacade::requestUpgradeList()
{
    if (m_pWebProxy)
        m_pWebProxy->requestUpgradeList();
}

void ApplicationFacade::slot_requestUpdateFinished(const QString &errorString, const QString &version,
                                                   const QString &upgradeUrl, const QString &,
                                                   const QString &compatibleVersion)
{
    qInfo() << "ApplicationFacade::slot_requestUpdateFinished";
    bool needUpdate = false;
    // The update that just failed is not offered again in this run.
    const bool offered = errorString.isEmpty() && !upgradeUrl.isEmpty();
    if (offered && UpdateOutcome::failedThisRun())
        qInfo() << "an update failed in this run: version" << version << "is not offered again";
    if (offered && !UpdateOutcome::failedThisRun()) {
        const QString current = QCoreApplication::applicationVersion();
        // startUpdateProgram() takes the address from here, both when called below and when the
        // notice's button is pressed later.
        m_strUpgradeUrl = upgradeUrl;
        // The versions are compared as text for equality only, so an update is whatever differs
        // from the running version, not just a higher number.
        if (current != version) {
            needUpdate = true;
            // With automatic updates on nothing is asked: the updater is started, and the studio
            // quits if that succeeds.
            if (SettingsDataManager::Instance()->getAutoUpdateFlag()) {
                startUpdateProgram();
            } else {
                const bool forced = isForceUpdate(current, compatibleVersion);
                qInfo() << (forced ? "App force update programe, current version:"
                                   : "App common update programe, current version:")
                        << current << ",update version:" << version << ",compatible Version:" << compatibleVersion;
                showUpdateNotice(version, forced);
            }
        }
    }
    if (m_pLoginWidget)
        qInfo() << "Start Ocuvi Login with these parameters -- autoLogin:" << m_pLoginWidget->getAutoLoginState()
                << ",isRestart:" << m_bIsRestart << ",isChangeLanguage:" << m_bIsChangeLanguage
                << ",isNeedUpdate:" << needUpdate << ",isModifyPassword:" << m_bIsModifyPassword;
}

void ApplicationFacade::showUpdateNotice(const QString &version, bool forced)
{
    const bool english = SettingsDataManager::Instance()->getLanguage() == QLatin1String("en");
    const QSize size(420, english ? 226 : 212);
    // Offered from a modal window (the settings' check), the notice belongs
    // over it: otherwise the modal window stays above it and blocks it.
    QWidget *over = QApplication::activeModalWidget();
    auto *notice = new VyoUpdateTipDlg(size, QStringLiteral(":/res/images/mainwidget/updatetipdlgbk.png"), 9, 6, 11,
                                       14, over, tr("Update"), tr("Later"), english, !forced);
    notice->setTitle(tr("Update"));
    notice->setContentTips(tr("New updates are available %1").arg(version));
    // Without a page of what the version brings the link is not shown.
    const QString features = VyoUtils::genLumetraUrl(LUMETRA_URL_VERSION_FEATURES);
    // Both inserted texts are escaped, so an & in the address or a < in the version cannot break
    // the markup. They go into one arg() call, which replaces both places in a single pass: a
    // percent sequence inside the address is not taken for a placeholder.
    const QString link = QStringLiteral("<span style=\"font-size: 14px; color:#4257FF; \"> <a href=\"%1\"><span "
                                        "style=\"font-size: 14px; text-decoration: underline; color:#4257FF;\">%2"
                                        "</span></a></span>")
                             .arg(features.toHtmlEscaped(), tr("%1 version Features").arg(version).toHtmlEscaped());
    notice->setNewVersionLink(features.isEmpty() ? QString() : link);
    connect(notice, &VyoUpdateTipDlg::sig_linkActivated, notice,
            [notice](const QString &address) { DesktopOpener::openPage(QUrl(address), notice); });
    addDialogWindowType(notice);
    connect(notice, &VyoUpdateTipDlg::sig_confirmBtnClicked, this, &ApplicationFacade::startUpdateProgram);
    // Closing a forced notice quits the studio. For a common one the signal stays unconnected
    // here, and the run goes on.
    if (forced)
        connect(notice, &VyoUpdateTipDlg::sig_closeMsgBox, this, &ApplicationFacade::quitForUpdate);
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (!screens.isEmpty()) {
        const QSize screen = screens.first()->geometry().size();
        // Centred by the first screen's size: on 1920 x 1080 a notice of 420 x 212 goes to (750,
        // 434).
        notice->setGeometry((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2,
                            size.width(), size.height());
    }
    // show() does not wait as exec() would: this function returns with the notice open, and the
    // connections above handle the answer.
    notice->show();
    notice->resize(size);
    notice->raise();
    notice->activateWindow();
}

bool ApplicationFacade::isForceUpdate(const QString &currentVersion, const QString &compatibleVersion)
{
    return CAboutSetWidget::isForcedUpdate(currentVersion, compatibleVersion);
}

bool ApplicationFacade::isUpdateAddressAllowed(const QString &address, const QUrl &serviceBase)
{
    // StrictMode takes an address with illegal characters as invalid instead of repairing it. QUrl
    // puts the scheme in lower case, so a plain comparison is enough. The whole host must match: a
    // subdomain of the service's host is refused, and an empty service host refuses every address.
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty()
        && url.userInfo().isEmpty() && url.host().compare(serviceBase.host(), Qt::CaseInsensitive) == 0;
}

void ApplicationFacade::startUpdateProgram()
{
    if (m_strUpgradeUrl.isEmpty())
        return;
    // Tested here rather than when the answer arrives, so the automatic start and the notice's
    // button both pass through it. After a refusal the studio runs on.
    if (!isUpdateAddressAllowed(m_strUpgradeUrl, VyoServicesConfig::load().baseUrl())) {
        qWarning() << "ApplicationFacade::startUpdateProgram: the update address is refused: not https on the "
                      "web service's host";
        return;
    }
    // The updater signs the studio in again with the address it was started with.
    const QString signInAddress = m_strSchemeLogin.isEmpty() ? startAddress() : m_strSchemeLogin;
    if (!VyoUtils::callUpdateProgram(QCoreApplication::applicationVersion(), m_strUpgradeUrl,
                                     VyoEngine::CoreEngine::instance()->getUserName(), signInAddress)) {
        qInfo() << "update failed";
        return;
    }
    // Reached only when callUpdateProgram() reports success; a failed start of the updater leaves
    // the studio open.
    quitForUpdate();
}

void ApplicationFacade::quitForUpdate()
{
    if (m_pLoginWidget)
        m_pLoginWidget->close();
    // The main window learns that the exit is for an update before the application is told to
    // quit.
    slot_updateForceClose();
    QCoreApplication::quit();
}

void ApplicationFacade::slot_updateForceClose()
{
    if (m_pMainWindow)
        m_pMainWindow->slot_forceExitWhenUpdate();
}

// The probe is always the program beside the studio, with one argument list.
// A failed one takes effect when the studio next sets up a scene.
void ApplicationFacade::detectVirtualBackgroundSupport()
{
    if (SettingsDataManager::Instance()->getGpuModeType() == kGpuCpuMode)
        return;
    const QString program =
        QStringLiteral("%1/%2").arg(QCoreApplication::applicationDirPath(), QStringLiteral("bgprobe"));
    // Only a failure is stored. A probe that passed leaves the mode as it is, so a later start can
    // probe again.
    BackgroundProbe::start(program, UserFolders::dataDir(), this, [](bool passed) {
        if (!passed)
            SettingsDataManager::Instance()->setGpuModeType(kGpuCpuMode);
    });
}

bool ApplicationFacade::needsDisplayDriverReminder(bool openGlSupported, bool bgHwSupported)
{
    return !openGlSupported || !bgHwSupported;
}

void ApplicationFacade::checkDisplayDriver()
{
    // m_bBgHwSupported starts as true, so until the engine reports otherwise the OpenGL answer
    // alone decides.
    if (!needsDisplayDriverReminder(OpenglImageManager::instance()->checkIsOpenGLSupport(), m_bBgHwSupported))
        return;
    showReminder(tr("Ocuvi can not work normally due to a display driver issue, kindly upgrade your display driver."));
}

void ApplicationFacade::onBgHwNotSupport()
{
    // Kept in the member as well, so a report that comes before the sign-in counts again when
    // finishLogin() makes its check.
    m_bBgHwSupported = false;
    checkDisplayDriver();
}

void ApplicationFacade::createMainWindow()
{
    if (m_pMainWindow)
        return;
    SettingsDataManager::Instance()->setNewSurface(true);
    m_pMainWindow = new NewMainWindowHandler(nullptr);
    m_pMainWindow->setFirstRunningState(m_bIsFirstRunning);
    // Written once the main window is made, not when the process starts: a first run that ends
    // before the sign-in leaves the next one a first run too.
    if (m_bIsFirstRunning)
        writeFirstRunMarker();
    connect(m_pMainWindow, &NewMainWindowHandler::sig_closeMainWindow, this, &ApplicationFacade::onCloseMainWindow);
    // The settings' update check: offered as the start's check offers it.
    connect(m_pMainWindow, &NewMainWindowHandler::sig_updateOffered, this,
            [this](const QString &version, const QString &url, const QString &compatible) {
                slot_requestUpdateFinished(QString(), version, url, QString(), compatible);
            });
    // The cloud-drive picker's page loads while the user works in the studio.
    CloudDiskSington::getInstance()->createCloudDiskWindow();
}

void ApplicationFacade::showMainwindowHandler()
{
    createMainWindow();
    if (!m_pMainWindow)
        return;
    // Null when there is no sign-in window; the main window then keeps its own size and gets no
    // position from here.
    QScreen *screen = m_pLoginWidget ? VyoUtils::screen(m_pLoginWidget) : nullptr;
    if (screen) {
        const QRect geometry = screen->geometry();
        // geometry() carries the screen's origin, which is not (0, 0) on every screen of a desktop
        // with several; availableSize() leaves out panels and docks.
        const QRect placed = MainWindowPlacement::mainWindow(geometry, screen->availableSize());
        m_pMainWindow->resize(placed.size());
        logWindowDpi("main_window.before_show", m_pMainWindow);
        m_pMainWindow->show();
        logWindowDpi("main_window.after_show", m_pMainWindow);
        qInfo() << "AAAAA--showMainwindowHandler:posX-" << placed.x() << "--posY:" << placed.y()
                << "--iMainWidth:" << placed.width() << "-iMainHeight:" << placed.height()
                << "--pCurScreen:" << geometry;
        m_pMainWindow->move(placed.topLeft());
        logWindowDpi("main_window.after_move", m_pMainWindow);
    }
    // Serves the case without a screen; a window already visible is not changed by it.
    m_pMainWindow->show();
}

// Linux has no per-window DPI call: the window's DPI is its screen's logical
// DPI times the device pixel ratio, and the client size in physical pixels
// follows from the ratio. Both need the native window.
void ApplicationFacade::logWindowDpi(const char *stage, QWidget *widget)
{
    if (!widget)
        return;
    const QWindow *handle = widget->windowHandle();
    // internalWinId() only reads the handle, where winId() would create the native window. The
    // stage logged before show() therefore leaves the window as it was.
    const bool native = widget->internalWinId() != 0;
    QScreen *screen = handle ? handle->screen() : widget->screen();
    const int screenIndex = QGuiApplication::screens().indexOf(screen);
    const qreal ratio = handle ? handle->devicePixelRatio() : widget->devicePixelRatioF();
    // At 96 logical DPI and a ratio of 1.5 this gives 144, and a width of 1280 becomes 1920
    // physical pixels. Without a native window the log shows a DPI of 0 and client sizes of -1; an
    // unlisted screen has the index -1.
    const int windowDpi = native && screen ? qRound(screen->logicalDotsPerInch() * ratio) : 0;
    const int clientWidth = native ? qRound(widget->width() * ratio) : -1;
    const int clientHeight = native ? qRound(widget->height() * ratio) : -1;
    qInfo().noquote() << QStringLiteral("[DPI_DIAG] stage=%1 screenIndex=%2 windowDpi=%3 dpr=%4 logicalSize=%5x%6 "
                                        "clientRectPx=%7x%8")
                             .arg(QString::fromLatin1(stage))
                             .arg(screenIndex)
                             .arg(windowDpi)
                             .arg(ratio, 0, 'f', 3)
                             .arg(widget->width())
                             .arg(widget->height())
                             .arg(clientWidth)
                             .arg(clientHeight);
}

// The main window is told to draw the cursor for a screen share while the application is inactive,
// and to stop once it is active again. The hidden and suspended states match neither test and
// change nothing.
void ApplicationFacade::onApplicationStateChanged(Qt::ApplicationState state)
{
    if (state & Qt::ApplicationActive) {
        qInfo() << "------ The current Ocuvi program is active";
        if (m_pMainWindow)
            m_pMainWindow->setDrawCursorForScreenShare(false);
        return;
    }
    if (state & Qt::ApplicationInactive) {
        qInfo() << "------ The current Ocuvi program is inactive";
        if (m_pMainWindow)
            m_pMainWindow->setDrawCursorForScreenShare(true);
    }
}

void ApplicationFacade::onCloseMainWindow()
{
    CloudDiskSington::getInstance()->destroyCloudDiskWindow();
    // Deleted from the main loop only: a loop of its own still running (the
    // first start's guide, a question) would return into a deleted page.
    if (m_pMainWindow && QThread::currentThread()->loopLevel() <= 1)
        m_pMainWindow->deleteLater();
    // Cleared even when the window was not deleted, so later slots find none. The main loop alone
    // is level 1; a dialog's exec() inside it makes 2, and the object is then left alone.
    // deleteLater() waits for the event loop, so the window can finish emitting the signal that
    // led here.
    m_pMainWindow = nullptr;
    SettingsDataManager::Instance()->saveAllSettingConfigs();
    QCoreApplication::quit();
}

void ApplicationFacade::endRunOnTermination(TerminationWatcher *watcher)
{
    connect(watcher, &TerminationWatcher::terminationRequested, this, &ApplicationFacade::onTerminationRequested);
}

// Before the studio page there is nothing of the user's to save.
void ApplicationFacade::onTerminationRequested()
{
    // With a main window, endOnTermination() takes over the ending, and this slot does not call
    // quit() itself.
    if (m_pMainWindow) {
        m_pMainWindow->endOnTermination();
        return;
    }
    QCoreApplication::quit();
}

void ApplicationFacade::judgeResolution()
{
    m_iMainWidth = MainWindowPlacement::PreferredWidth;
    m_iMainHeight = MainWindowPlacement::PreferredHeight;
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (!primary)
        return;
    const QSize available = primary->availableSize();
    // Each side is limited on its own, so the proportions may change.
    m_iMainWidth = qMin(m_iMainWidth, available.width());
    m_iMainHeight = qMin(m_iMainHeight, available.height());
    qInfo() << "AAAAA--ApplicationFacade::judgeResolution-- primary screen size:" << available
            << "--mainwindowsize:" << QSize(m_iMainWidth, m_iMainHeight);
    // Judged without panels and docks. One side below its limit is enough for the reminder.
    if (available.width() >= MainWindowPlacement::SmallestWidth
        && available.height() >= MainWindowPlacement::SmallestHeight)
        return;
    showReminder(tr("Ocuvi may not display properly, if your resolution is below 1280 x 720."));
}

// The language names one folder below "language": nothing that leaves it.
void ApplicationFacade::loadTranslations(QObject *parent, const QString &language)
{
    // "de" passes, "../de" and "a/b" do not. An empty name would otherwise read the folder
    // "language" itself.
    if (language.isEmpty() || language.contains(QLatin1Char('/')) || language.contains(QLatin1String(".."))) {
        qWarning() << "ApplicationFacade::loadTranslations: not a language folder name";
        return;
    }
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/language/") + language);
    // Sorted because the order matters: Qt asks the translator installed last first, so for a text
    // found in two files the later name wins.
    const QFileInfoList entries = folder.entryInfoList({QStringLiteral("*.qm")}, QDir::Files, QDir::Name);
    for (const QFileInfo &entry : entries) {
        // installTranslator() takes no ownership. The translators live as long as parent, and
        // their texts go with it.
        auto *translator = new QTranslator(parent);
        translator->load(entry.absoluteFilePath());
        QCoreApplication::installTranslator(translator);
    }
}

void ApplicationFacade::logOut()
{
    // Without a main window there is no studio session to end here, and the call does nothing.
    if (m_pMainWindow)
        m_pMainWindow->slotLogOut(false);
}
