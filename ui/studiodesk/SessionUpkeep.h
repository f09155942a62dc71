#pragma once

#include <QObject>
#include <QPointer>

class promptWidget;
class QWidget;

// Keeps the studio page's session valid: renews the access token for whoever
// asked through the message relay, and when the service says the sign-in
// itself ran out, asks the user once to sign in again.
class SessionUpkeep : public QObject
{
    Q_OBJECT

public:
    // The service's code for a refresh token that is no longer valid.
    static constexpr int RefreshInvalidCode = 1012;

    // The expiry prompt opens over promptParent's window.
    explicit SessionUpkeep(QWidget *promptParent);

    // The relay hears how it went.
    void renew();

signals:
    // The user agreed to sign in again.
    void signOutAsked();

private:
    void onRenewalFailed(int networkError, int returnCode);
    void showExpiryPrompt();

    QWidget *m_promptParent;
    // Set while the expiry prompt is open: a second refusal opens none.
    QPointer<promptWidget> m_expiryPrompt;
};
