/*
 * Turns session events from the token renewal, the web service and the message hub into prompts,
 * and passes the user's answers on as signals; the signing out itself is left to whoever receives
 * them. The constructor wires the renewal failure and the web-launch check, while connectHub and
 * requestSessionDetails add their own connections when called, and a second call would connect the
 * same slots again. Some prompts are opened and return at once, with a pointer or flag against
 * duplicates. Others run with exec, so their slot waits for the answer in a nested event loop.
 */
#include "SessionUpkeep.h"

#include "studiodesk/BridgeConnector.h"

#include "CoreEngine.h"
#include "LoginObject.h"
#include "SettingsDataManager.h"
#include "capture/CSaTrack.h"
#include "TokenRenewal.h"
#include "VyoUtils.h"
#include "VyoConfirmDialog.h"
#include "WebProxyEngine.h"
#include "WebProxyError.h"
#include "WebProxyHelper.h"
#include "msgTransManager.h"
#include "promptWidget.h"
#include "studiodesk/publish/CloudDiskSington.h"
#include "studiodesk/startertask/StarterTaskManager.h"
#include "studiodesk/teammanager/TeamManager.h"

#include <QDebug>
#include <QWidget>

// The widget is also the QObject parent, so this object is destroyed along with it. The web proxy
// is merely borrowed and has to outlive the calls made through it.
SessionUpkeep::SessionUpkeep(QWidget *promptParent, VyoEngine::WebProxyEngine *webProxy)
    : QObject(promptParent), m_promptParent(promptParent), m_webProxy(webProxy)
{
    connect(TokenRenewal::instance(), &TokenRenewal::renewalFailed, this, &SessionUpkeep::onRenewalFailed);
    connect(m_webProxy, &VyoEngine::WebProxyEngine::signalIsSameAuthorByWebLaunchToken, this,
            &SessionUpkeep::onWebLaunchChecked);
}

CurrentSceneTtsHttpGateway::Configuration SessionUpkeep::speechConfiguration()
{
    CurrentSceneTtsHttpGateway::Configuration speech;
    // The four providers are functions rather than values, so a token renewed or a language
    // changed later is picked up the next time they are called. They capture nothing, which lets
    // the configuration outlive any SessionUpkeep.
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
    // The byte limits are 1 MiB (1024 * 1024) for JSON and 20 MiB (20 * 1048576) for audio. The
    // times above are in milliseconds, so synthesis gets two minutes.
    speech.maximumJsonResponseBytes = 1048576;
    speech.maximumAudioResponseBytes = 20971520;
    return speech;
}

void SessionUpkeep::connectHub()
{
    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(hub, &BridgeConnector::signalLoginInvalidForModifyPassword, this, &SessionUpkeep::showPushedPasswordNotice);
    connect(hub, &BridgeConnector::signalLoginInvalidForDeleteDevice, this, &SessionUpkeep::showDeviceSignedOutNotice);
}

// One renewal serves the studio and the client's own retries alike.
void SessionUpkeep::renew()
{
    // The callback passes on just success or failure. The codes behind a failure arrive separately
    // through renewalFailed, and onRenewalFailed decides from them whether the user is asked.
    TokenRenewal::instance()->renew(
        this, [](bool renewed) { emit msgTransManager::getInstance()->signal_refreshTokenFinished(renewed); });
}

// No token is logged; every other code ends here, without a retry.
void SessionUpkeep::onRenewalFailed(int networkError, int returnCode)
{
    qInfo() << "-- MainHandleUI::slotGetAccessTokenFinished -- code =" << returnCode << "networkerror:" << networkError;
    // Code 1012 alone leads to the prompt. A network error with return code 0, for instance, ends
    // here after the log line, and the user sees nothing.
    if (returnCode != RefreshInvalidCode)
        return;
    qInfo() << "refresh token invalid";
    showExpiryPrompt();
}

void SessionUpkeep::showExpiryPrompt()
{
    // The prompt deletes itself on close, which sets this QPointer back to null, so a later expiry
    // can ask again.
    if (m_expiryPrompt)
        return;
    auto *prompt = new promptWidget(expiryPromptParent());
    m_expiryPrompt = prompt;
    prompt->setAttribute(Qt::WA_DeleteOnClose);
    prompt->setObjectName(QStringLiteral("sessionExpiredPrompt"));
    prompt->setWindowFlags(prompt->windowFlags() | Qt::Dialog);
    prompt->setWindowModality(Qt::ApplicationModal);
    prompt->setCloseBtnShow(false);
    // The prompt is closed before the signal goes out, so the application-modal window is no
    // longer in the way when the receivers start signing out.
    connect(prompt, &promptWidget::rightBtnClicked, this, [this, prompt] {
        prompt->close();
        emit signOutAsked();
    });
    // "Later" closes the prompt and emits nothing. The session stays as it is, and the next
    // renewal refused with 1012 prompts again.
    connect(prompt, &promptWidget::leftBtnClicked, prompt, &QWidget::close);
    prompt->showWidget(tr("Notice"), tr("The login session has expired. Please log in again."), tr("Later"),
                       tr("OK"), false, true);
}

QWidget *SessionUpkeep::expiryPromptParent() const
{
    // The lookup is tested before the call because calling an empty std::function throws. The
    // parent is worked out anew for each prompt, since the settings dialog may have come or gone
    // in between.
    if (QWidget *settings = m_settingsDialog ? m_settingsDialog() : nullptr)
        return settings;
    const CloudDiskSington *cloud = CloudDiskSington::getInstance();
    if (cloud->isCloudDiskTop() && cloud->cloudDiskWindow())
        return cloud->cloudDiskWindow();
    return m_promptParent->window();
}

void SessionUpkeep::requestSessionDetails()
{
    // Without a signed-in session on the new web service, nothing is connected and nothing is
    // requested.
    if (!VyoEngine::CoreEngine::instance()->getLoginObject()->haveLogin()
        || !SettingsDataManager::Instance()->isUseNewWebService())
        return;
    // Replies are connected before the request that causes them is sent, so none can arrive
    // unheard. The bind-info pair at the end keeps the same order.
    connect(m_webProxy, &VyoEngine::WebProxyEngine::requestUserBasicInfoFinishedUseWebservice, this,
            &SessionUpkeep::onUserInfo);
    connect(m_webProxy, &VyoEngine::WebProxyEngine::emitSourceUid, this, [](const QString &uid) {
        // An empty uid is dropped, so tracking is not logged in under an empty identity.
        if (!uid.isEmpty())
            CSaTrack::CreateInstance()->login(uid);
    });
    connect(BridgeConnector::getInstance(), &BridgeConnector::signalIsNotInTheSelectedTeam, TeamManager::instance(),
            &TeamManager::resetToPersonalSpaceOnce);
    connect(VyoEngine::CoreEngine::instance(), &VyoEngine::CoreEngine::changePasswordFinishedUseWebservice, this,
            &SessionUpkeep::onPasswordChanged);
    StarterTaskManager *tasks = StarterTaskManager::instance();
    connect(m_webProxy, &VyoEngine::WebProxyEngine::signalUserTaskInfo, tasks, &StarterTaskManager::loadTaskStatus);
    // The newcomer tasks are the personal space's.
    connect(BridgeConnector::getInstance(), &BridgeConnector::signalCurrentTeamChanged, tasks,
            [tasks](const QString &teamId, int) {
                // Team id "0" is the personal space. Switching to it asks for the task status
                // again, while switching to a team with another id does nothing here.
                if (teamId == QLatin1String("0"))
                    tasks->requestTasksStatus();
            });
    m_webProxy->requestUserBasicInfoUseWebservice();
    tasks->requestTasksStatus();
    connect(m_webProxy, &VyoEngine::WebProxyEngine::signalGetBindInfo, this, &SessionUpkeep::onBindInfo);
    m_webProxy->requestGetBindInfo();
}

void SessionUpkeep::onUserInfo(int networkError, int returnCode, int errorNumber, const QString &errorText,
                               const QString &userId, const QString &camId, const QString &nickName,
                               const QString &avatarUrl, const QString &mobile, const QString &email)
{
    Q_UNUSED(errorNumber)
    if (networkError == 0 && returnCode == 0) {
        // The mobile number fills both the telephone and the mobile argument. toULongLong gives 0
        // for text that is not a number, so a malformed user id arrives as uid 0.
        emit userInfoArrived(userId.toULongLong(), mobile, nickName, avatarUrl, mobile, email, camId);
        return;
    }
    // A refused token is the renewal's to mend, not the user's to read.
    if (returnCode == AccessRefusedCode) {
        qInfo() << "SessionUpkeep: user information refused, the token is renewed";
        return;
    }
    // Any other failure shows the service's own text. Both buttons merely close the prompt, and
    // closing deletes it, so there is no pointer to keep.
    auto *prompt = new promptWidget(m_promptParent);
    prompt->setAttribute(Qt::WA_DeleteOnClose);
    prompt->setObjectName(QStringLiteral("userInfoFailedPrompt"));
    prompt->setWindowFlags(prompt->windowFlags() | Qt::Dialog);
    prompt->setWindowModality(Qt::ApplicationModal);
    prompt->setCloseBtnShow(false);
    connect(prompt, &promptWidget::rightBtnClicked, prompt, &QWidget::close);
    connect(prompt, &promptWidget::signal_close, prompt, &QWidget::close);
    prompt->showWidget(tr("Notice"), errorText, tr("Cancel"), tr("OK"), false, true);
}

void SessionUpkeep::onBindInfo(int networkError, int returnCode, bool bound)
{
    // On failure the stored bind state is left untouched; passing false on instead would report a
    // bound account as unbound.
    if (networkError != 0 || returnCode != 0) {
        qInfo() << "SessionUpkeep: bind state not known:"
                << WebProxyError::convertReturnCodeErrorString(networkError, returnCode);
        return;
    }
    VyoEngine::CoreEngine::instance()->getLoginObject()->slotUpdateBindStatus(bound);
}

// Only a completed change (0, 0, 1) asks the user to sign in again.
void SessionUpkeep::onPasswordChanged(int networkError, int returnCode, int outcome, const QString &errorText)
{
    Q_UNUSED(errorText)
    m_passwordChanged = true;
    // A reply of (0, 0, 0) or (0, 1006, 1) stops here; all three values have to match before the
    // user is asked.
    if (networkError != 0 || returnCode != 0 || outcome != 1)
        return;
    // exec waits in a nested event loop, so the dialog can live on the stack and its result is
    // read directly. Other events, including further replies, are still handled while it is open.
    VyoConfirmDialog dialog(m_promptParent, tr("Notice"), tr("Your password has been changed, please log in again."),
                            VyoConfirmDialog::ConfirmAndCancel, true, tr("OK"), tr("Cancel"), false, QSize(420, 210),
                            false);
    dialog.setObjectName(QStringLiteral("passwordChangedNotice"));
    if (dialog.exec() == VyoConfirmDialog::ExecConfirm)
        emit passwordSignOutAsked();
}

void SessionUpkeep::checkWebLaunchToken(const QString &token)
{
    // The token is sent with the signed-in studio account id for the service to compare. The
    // verdict comes back later in onWebLaunchChecked.
    m_webProxy->requestIsSameAuthorForWebLaunchToken(token, VyoEngine::CoreEngine::instance()->getStudioAccountId());
}

// The same account is signed in already: nothing to do.
void SessionUpkeep::onWebLaunchChecked(int networkError, int returnCode, bool same)
{
    // A failed check leaves open whether the accounts differ, so the user is not asked and the
    // current sign-in stays.
    if (networkError != 0 || returnCode != 0) {
        qInfo() << "SessionUpkeep: web-launch check failed:"
                << WebProxyError::convertReturnCodeErrorString(networkError, returnCode);
        return;
    }
    if (same)
        return;
    VyoConfirmDialog dialog(m_promptParent, tr("Switch account?"),
                            tr("You've logged in,are you sure you want to log in to another account?"),
                            VyoConfirmDialog::CautiousConfirmAndCancel, true, tr("Yes,log in"), tr(" Discard "), true,
                            QSize(420, 210), false);
    dialog.setObjectName(QStringLiteral("switchAccountDialog"));
    // Any result other than ExecConfirm keeps the current account and emits nothing.
    if (dialog.exec() == VyoConfirmDialog::ExecConfirm)
        emit switchAccountAsked();
}

void SessionUpkeep::showPushedPasswordNotice()
{
    // This flag is never reset, so even a cancelled notice does not come back for this object.
    // That differs from the expiry prompts, whose QPointer guards open up again once the window is
    // gone.
    if (m_pushedPasswordNoticeShown)
        return;
    m_pushedPasswordNoticeShown = true;
    qInfo() << "slot_recvLoginInvalidForModifyPassword";
    auto *notice = new VyoConfirmDialog(m_promptParent, tr("Notice"),
                                        tr("Your password has been changed, please log in again."),
                                        VyoConfirmDialog::ConfirmAndCancel, true, tr("OK"), tr("Cancel"), true,
                                        QSize(420, 210), false);
    notice->setObjectName(QStringLiteral("pushedPasswordNotice"));
    connect(notice, &QDialog::accepted, this, &SessionUpkeep::passwordSignOutAsked);
    // finished follows both accept and reject, so this one connection frees the notice whichever
    // way it ends.
    connect(notice, &QDialog::finished, notice, &QObject::deleteLater);
    // open returns at once, so the hub's emit is not held up until the user answers, as it would
    // be with exec.
    notice->open();
}

void SessionUpkeep::showDeviceSignedOutNotice()
{
    qInfo() << "slot_recvLimitLogoutMsg";
    auto *notice = new VyoConfirmDialog(
        m_promptParent, tr("Offline notification"),
        tr("You can no longer use Ocuvi on this device because it has been signed out. If it's not your operation "
           "then you may need to reset your password."),
        VyoConfirmDialog::ConfirmAndCancel, true, tr("Reset password"), tr("Log out"), true, QSize(420, 210), false);
    notice->setObjectName(QStringLiteral("deviceSignedOutNotice"));
    // Accepting is the "Reset password" button, hence false: the receiver is told to leave for a
    // reset, not for a plain sign-out.
    connect(notice, &QDialog::accepted, this, [this] {
        qInfo() << "slot_eixtAppImmediately ---confirmBtnClicked";
        emit deviceSignOutAsked(false);
    });
    // Closing the notice any other way signs out too: the device may not stay in.
    connect(notice, &QDialog::rejected, this, [this] {
        qInfo() << "slot_eixtAppImmediately ---cancelBtnClicked";
        emit deviceSignOutAsked(true);
    });
    connect(notice, &QDialog::finished, notice, &QObject::deleteLater);
    notice->open();
}

void SessionUpkeep::showSessionExpiredNotice(int error)
{
    // Error 0 is the report of an expired session, so any other value is ignored. A notice still
    // on screen also blocks a second one, however often the link reports.
    if (error != 0 || m_sessionNotice)
        return;
    auto *notice = new VyoConfirmDialog(m_promptParent, tr("Notice"),
                                        tr("The login session has expired. Please log in again."),
                                        VyoConfirmDialog::ConfirmAndCancel, true, tr("OK"), tr("Cancel"), true,
                                        QSize(420, 210), false);
    notice->setObjectName(QStringLiteral("sessionExpiredNotice"));
    // Kept in a QPointer, which becomes null when deleteLater has destroyed the notice, so a later
    // report can show a new one.
    m_sessionNotice = notice;
    // Shown, not run: the message link that reported it goes on.
    connect(notice, &QDialog::accepted, this, &SessionUpkeep::expiredSignOutAsked);
    connect(notice, &QDialog::finished, notice, &QObject::deleteLater);
    notice->open();
}
