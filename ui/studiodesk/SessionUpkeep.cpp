/*
 * Renews the session through the shared TokenRenewal and passes the outcome to the message relay.
 * Failures arrive separately by signal, and the one code for an invalid refresh token leads to a
 * prompt whose right button emits signOutAsked; signing out is left to the receiver.
 */
#include "SessionUpkeep.h"

#include "TokenRenewal.h"
#include "msgTransManager.h"
#include "promptWidget.h"

#include <QDebug>
#include <QWidget>

// The widget is also the QObject parent, so it outlives this object and the plain pointer stays
// valid. It must not be null, since showExpiryPrompt calls window() on it.
SessionUpkeep::SessionUpkeep(QWidget *promptParent) : QObject(promptParent), m_promptParent(promptParent)
{
    connect(TokenRenewal::instance(), &TokenRenewal::renewalFailed, this, &SessionUpkeep::onRenewalFailed);
}

// One renewal serves the studio and the client's own retries alike.
void SessionUpkeep::renew()
{
    TokenRenewal::instance()->renew(
        this, [](bool renewed) { emit msgTransManager::getInstance()->signal_refreshTokenFinished(renewed); });
}

// No token is logged; every other code ends here, without a retry.
void SessionUpkeep::onRenewalFailed(int networkError, int returnCode)
{
    qInfo() << "-- MainHandleUI::slotGetAccessTokenFinished -- code =" << returnCode << "networkerror:" << networkError;
    if (returnCode != RefreshInvalidCode)
        return;
    qInfo() << "refresh token invalid";
    showExpiryPrompt();
}

void SessionUpkeep::showExpiryPrompt()
{
    if (m_expiryPrompt)
        return;
    auto *prompt = new promptWidget(m_promptParent->window());
    m_expiryPrompt = prompt;
    // Closing deletes the prompt, which clears the QPointer and lets a later refusal ask again.
    prompt->setAttribute(Qt::WA_DeleteOnClose);
    prompt->setObjectName(QStringLiteral("sessionExpiredPrompt"));
    prompt->setWindowFlags(prompt->windowFlags() | Qt::Dialog);
    prompt->setWindowModality(Qt::ApplicationModal);
    prompt->setCloseBtnShow(false);
    connect(prompt, &promptWidget::rightBtnClicked, this, [this, prompt] {
        prompt->close();
        emit signOutAsked();
    });
    connect(prompt, &promptWidget::leftBtnClicked, prompt, &QWidget::close);
    prompt->showWidget(tr("Notice"), tr("The login session has expired. Please log in again."), tr("Later"),
                       tr("OK"), false, true);
}
