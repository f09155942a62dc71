/*
 * Decides whether a step refused for its token is run again or given up, using the token noted in
 * begin(), the one-repeat flag and the wait timer.
 */
#include "FileTokenRetry.h"

#include "CoreEngine.h"
#include "LoginObject.h"
#include "msgTransManager.h"

#include <QDebug>

namespace {

QString sessionAccessToken()
{
    return VyoEngine::CoreEngine::instance()->getLoginObject()->getLoginAccessToken();
}

} // namespace

FileTokenRetry::FileTokenRetry(QObject *parent)
    : QObject(parent)
{
    m_wait.setSingleShot(true);
    m_wait.setInterval(WaitMs);
    connect(&m_wait, &QTimer::timeout, this, [this] {
        qInfo() << "no access token refresh came in time";
        emit failed();
    });
}

void FileTokenRetry::begin()
{
    m_wait.stop();
    m_stepToken = sessionAccessToken();
}

void FileTokenRetry::refused()
{
    if (m_repeated) {
        qInfo() << "the access token was refused again";
        emit failed();
        return;
    }
    if (sessionAccessToken() != m_stepToken) {
        repeatStep();
        return;
    }
    // The timer must run before the request goes out: renewalFinished ignores results while it is
    // inactive, even one delivered inside the emit.
    m_wait.start();
    emit msgTransManager::getInstance()->signal_startRefreshAccessTokenLogic();
}

void FileTokenRetry::renewalFinished(bool succeeded)
{
    if (!m_wait.isActive())
        return;
    m_wait.stop();
    if (!succeeded) {
        emit failed();
        return;
    }
    repeatStep();
}

void FileTokenRetry::repeatStep()
{
    // Set before the emit, so a refusal that arrives while the step restarts already counts as the
    // second.
    m_repeated = true;
    emit repeat();
}
