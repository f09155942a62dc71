#pragma once

#include "studiodesk/storyboard/CurrentSceneTtsHttpGateway.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <utility>

class VyoConfirmDialog;
class promptWidget;
class QWidget;

namespace VyoEngine {
class WebProxyEngine;
}

// Keeps the studio page's session valid: renews the access token for whoever
// asked through the message relay, and when the service says the sign-in
// itself ran out, asks the user once to sign in again. A web page's sign-in
// token of another account asks whether to switch.
class SessionUpkeep : public QObject
{
    Q_OBJECT

public:
    // The service's code for a refresh token that is no longer valid.
    static constexpr int RefreshInvalidCode = 1012;
    // The service's code for an access token it does not take.
    static constexpr int AccessRefusedCode = 1006;

    // The expiry prompt opens over the settings dialog when there is one,
    // else over the cloud picker while it is on top, else over
    // promptParent's window.
    SessionUpkeep(QWidget *promptParent, VyoEngine::WebProxyEngine *webProxy);
    // The settings dialog, null while none exists.
    void setSettingsDialogLookup(std::function<QWidget *()> lookup) { m_settingsDialog = std::move(lookup); }

    // The speech service of the web service, asked as this session: its
    // address, token, device and language read at every request.
    static CurrentSceneTtsHttpGateway::Configuration speechConfiguration();
    // The message link's pushed notices (password changed, device signed out).
    void connectHub();

    // With a signed-in session on the new web service: asks once for the
    // user's information and bind state, which go to the session, and
    // listens for team and password-change reports.
    void requestSessionDetails();
    // A password-change reply of the session has come, whatever it said.
    bool passwordChanged() const { return m_passwordChanged; }
    // The relay hears how it went.
    void renew();
    // The token is never logged.
    void checkWebLaunchToken(const QString &token);
    // The message link says the session ran out (error 0): one notice at a
    // time, whose "OK" signs out. Other errors are the link's own.
    void showSessionExpiredNotice(int error);
    // Pushed by the message link: the password changed elsewhere (shown once
    // a run), or this device was signed out.
    void showPushedPasswordNotice();
    void showDeviceSignedOutNotice();

signals:
    // The user agreed to sign in again.
    void signOutAsked();
    // The user agreed to sign in with the web page's account.
    void switchAccountAsked();
    // The user confirmed the message link's session-expired notice.
    void expiredSignOutAsked();
    // The user confirmed that the password changed and signs in again.
    void passwordSignOutAsked();
    // The device sign-out notice was answered: leave and restart, signed out
    // (signOut) or for a password reset.
    void deviceSignOutAsked(bool signOut);
    // The service's user information; the mobile number is the telephone too.
    void userInfoArrived(qulonglong uid, QString telephone, QString nickname, QString avatarUrl, QString strMobile,
                         QString strEmail, QString strCamID);

private:
    void onRenewalFailed(int networkError, int returnCode);
    void showExpiryPrompt();
    QWidget *expiryPromptParent() const;
    void onWebLaunchChecked(int networkError, int returnCode, bool same);
    void onUserInfo(int networkError, int returnCode, int errorNumber, const QString &errorText,
                    const QString &userId, const QString &camId, const QString &nickName, const QString &avatarUrl,
                    const QString &mobile, const QString &email);
    void onBindInfo(int networkError, int returnCode, bool bound);
    void onPasswordChanged(int networkError, int returnCode, int outcome, const QString &errorText);

    QWidget *m_promptParent;
    std::function<QWidget *()> m_settingsDialog;
    VyoEngine::WebProxyEngine *m_webProxy;
    // Set while the expiry prompt is open: a second refusal opens none.
    QPointer<promptWidget> m_expiryPrompt;
    QPointer<VyoConfirmDialog> m_sessionNotice;
    bool m_passwordChanged = false;
    bool m_pushedPasswordNoticeShown = false;
};
