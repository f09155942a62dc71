#pragma once

#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

#include <QString>
#include <QVariantMap>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
struct UserAccountInfo;

namespace VyoEngine {
class WebProxyEngine;
}

// The sign-in window: an e-mail and password form that signs in against the
// configured web service, and a forgotten-password page. A sign-in that
// succeeds leaves the user and the credentials in the session and the account
// among the stored accounts, then reports sig_LoginSuccess. The account is
// stored off the interface thread: the window stays usable while the desktop's
// keyring asks the user something (the password of a new keyring), and the
// user may go on without it.
class newLoginMainWidget : public BaseMoveDialogWithBackImage
{
    Q_OBJECT

public:
    explicit newLoginMainWidget(QWidget *parent = nullptr);

    // A scheme sign-in text or start address. Its token is never shown or logged.
    void loginMgrInstance(const QString &strSchemeLogin);
    void firstTimeRunningOcuvi(bool bFirstTime);
    void openForgetWidget();
    // Whether the account stays signed in after this sign-in.
    bool getAutoLoginState() const;
    void updateStayedState(bool bStayed);
    // Signs in with the access token of the first stored account.
    void loginUseAccessToken();
    // Why the account of the sign-in just reported cannot be remembered, when
    // the window reported it at once (the keyring refused): for the studio to
    // tell. Empty otherwise.
    QString notRememberedNotice() const;
    // After a sign-out the desktop's keyring refused to forget: the account
    // is still in it, and the window says how to remove it.
    void tellKeyringKeptAccount();

signals:
    void sig_LoginSuccess();
    void sig_LoginFailed();
    void sig_wechatQRLoginSuccess();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *createSignInPage();
    QWidget *createForgetPage();
    void centreOnFirstScreen();
    void showSignInPage();
    void startPasswordLogin();
    enum class Remembered { Yes, NotStored, KeyringUnanswered, KeyringRefused };
    void onLoginFinished(int networkError, int returnCode, const QString &errorText, const QVariantMap &session);
    UserAccountInfo accountOf(const QVariantMap &session) const;
    void startRemembering(const UserAccountInfo &account);
    // Runs on a pool thread: stores the account first among the stored ones.
    static Remembered remember(const UserAccountInfo &account);
    void onRemembered(Remembered remembered);
    void showMessage(const QString &text);
    void setBusy(bool busy);

    VyoEngine::WebProxyEngine *m_pWebProxy = nullptr;
    QStackedWidget *m_pPages = nullptr;
    QLabel *m_pWelcomeLabel = nullptr;
    QLineEdit *m_pEmailEdit = nullptr;
    QLineEdit *m_pPasswordEdit = nullptr;
    QCheckBox *m_pStayedCheck = nullptr;
    QPushButton *m_pLoginButton = nullptr;
    QLabel *m_pMessageLabel = nullptr;
    QPushButton *m_pWithoutKeyringButton = nullptr;
    QString m_strPendingAccount;
    bool m_bBusy = false;
    bool m_bToldNotRemembered = false;
    QString m_strNotRememberedNotice;
};
