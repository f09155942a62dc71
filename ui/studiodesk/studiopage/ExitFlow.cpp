/*
 * Decides whether the session must be ended at the web service before the exit, and if so waits
 * for the answer or the timer. leave either emits readyToLeave at once or starts the wait; the
 * answer and the time-out both end in finish. forgetAutoLogin changes the stored account that
 * needsServerSignOut reads, so it has to run before leave to have an effect on that choice.
 */
#include "ExitFlow.h"

#include "studiodesk/SessionAccount.h"

#include "CoreEngine.h"
#include "LoginObject.h"
#include "SettingLocalAccount.h"
#include "SettingsDataManager.h"
#include "WebProxyEngine.h"

#include <QDebug>

ExitFlow::ExitFlow(VyoEngine::WebProxyEngine *webProxy, QObject *parent)
    : QObject(parent), m_webProxy(webProxy)
{
    m_timeout.setSingleShot(true);
    m_timeout.setInterval(SignOutTimeoutMs);
    connect(&m_timeout, &QTimer::timeout, this, &ExitFlow::onSignOutTimedOut);
    connect(m_webProxy, &VyoEngine::WebProxyEngine::signalLogOutFinishedUseWebservice, this,
            &ExitFlow::onSignOutFinished);
}

bool ExitFlow::forgetAutoLogin()
{
    QVector<UserAccountInfo> accounts;
    SettingLocalAccount::readLocalAccount(accounts);
    VyoEngine::CoreEngine *session = VyoEngine::CoreEngine::instance();
    const int index =
        SessionAccount::indexIn(accounts, session->getUserId(), session->getLoginObject()->getLoginAccessToken());
    // A negative index means no stored account matches; the list is then saved unchanged.
    if (index >= 0)
        accounts[index].bRememberLoginState = false;
    bool secretsLeft = false;
    SettingLocalAccount::saveLocalAccount(accounts, &secretsLeft);
    return secretsLeft;
}

void ExitFlow::leave()
{
    if (m_waiting)
        return;
    if (!needsServerSignOut()) {
        // Emitted inside the call, so the receiver must be connected before leave.
        emit readyToLeave();
        return;
    }
    // The flag and timer are set before the request, so even an immediate answer finds the wait
    // open.
    m_waiting = true;
    m_timeout.start();
    m_webProxy->requestLogOutUseWebservice();
}

// Without a session there is nothing to end at the server.
bool ExitFlow::needsServerSignOut() const
{
    if (!SettingsDataManager::Instance()->isUseNewWebService())
        return false;
    VyoEngine::CoreEngine *session = VyoEngine::CoreEngine::instance();
    const QString accessToken = session->getLoginObject()->getLoginAccessToken();
    if (accessToken.isEmpty())
        return false;
    QVector<UserAccountInfo> accounts;
    SettingLocalAccount::readLocalAccount(accounts);
    const int index = SessionAccount::indexIn(accounts, session->getUserId(), accessToken);
    // An account missing from the list counts as not remembered: index -1 gives true, while a
    // found account with bRememberLoginState set gives false and keeps its session.
    return index < 0 || !accounts.at(index).bRememberLoginState;
}

// A failed sign-out does not stop the exit.
void ExitFlow::onSignOutFinished(int networkError, int returnCode, int errorNumber, const QString &errorText)
{
    // Drops an answer that comes after the time-out, or one to a sign-out that leave did not ask
    // for; otherwise readyToLeave could be emitted again.
    if (!m_waiting)
        return;
    if (networkError != 0 || returnCode != 0)
        qInfo() << "slotLogoutFinishedUseWebservice-network error: " << networkError << "iReturnCode:" << returnCode
                << "errorNo:" << errorNumber << "error string:" << errorText;
    else
        qInfo() << "Ocuvi access logout interface successfully.";
    finish();
}

void ExitFlow::onSignOutTimedOut()
{
    qWarning() << "ExitFlow: the web service did not answer the sign-out within" << SignOutTimeoutMs
               << "ms; the exit goes on";
    finish();
}

void ExitFlow::finish()
{
    // The timer is stopped first, so it cannot end the same wait a second time.
    m_timeout.stop();
    m_waiting = false;
    emit readyToLeave();
}
