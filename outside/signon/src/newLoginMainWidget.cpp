/*
 * Signs the user in with an e-mail address and password, puts the session into the shared
 * CoreEngine and stores the account for a later start. startPasswordLogin() sends the request,
 * onLoginFinished() fills the engine, startRemembering() runs remember() on a worker thread, and
 * onRemembered() decides when sig_LoginSuccess goes out. The busy flag spans this whole path, so a
 * second sign-in cannot start in between. loginUseAccessToken() skips the form and restores the
 * first stored account instead. Sign-in links end in a message that points back to the form.
 */
#include "newLoginMainWidget.h"

#include "CoreEngine.h"
#include "SettingLocalAccount.h"
#include "WebProxyEngine.h"
#include "platform/SecretStore.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDebug>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QtConcurrent>

namespace {

const int kWindowWidth = 400;
const int kWindowHeight = 440;
const int kBorder = 8;
// Stored as nLoginType with the accounts that sign in through the form.
const int kPasswordLoginType = 0;
// How long the window stays to say that the account will not be remembered.
const int kNotRememberedNoticeMs = 3000;
// After this long the keyring is taken to be asking the user something.
const int kKeyringPromptHintMs = 1000;

// A missing key gives an empty string, because value() then returns an invalid QVariant.
QString text(const QVariantMap &map, const char *key)
{
    return map.value(QLatin1String(key)).toString();
}

VyoEngine::SessionUser sessionUser(const QVariantMap &session)
{
    VyoEngine::SessionUser user;
    // Goes through double, which holds whole numbers exactly up to 2^53 (9007199254740992); a
    // missing id becomes 0.
    user.userId = quint64(session.value(QStringLiteral("userId")).toDouble());
    user.userName = text(session, "userName");
    user.telephone = text(session, "telephone");
    user.email = text(session, "email");
    user.studioAccountId = text(session, "studioAccountId");
    user.vendorAccountId = text(session, "vendorAccountId");
    return user;
}

QLineEdit *newEdit(const QString &objectName, const QString &placeholder, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    edit->setPlaceholderText(placeholder);
    edit->setFixedHeight(36);
    return edit;
}

} // namespace

newLoginMainWidget::newLoginMainWidget(QWidget *parent)
    : BaseMoveDialogWithBackImage(QString(), kBorder, true, false, parent),
      m_pWebProxy(VyoEngine::WebProxyEngine::createInstance(this))
{
    setObjectName(QStringLiteral("newLoginMainWidget"));
    setWindowTitle(tr("Sign in"));
    setFixedSize(kWindowWidth, kWindowHeight);

    auto *closeButton = new QPushButton(tr("Close"), this);
    closeButton->setObjectName(QStringLiteral("loginCloseButton"));
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);

    m_pPages = new QStackedWidget(this);
    m_pPages->setObjectName(QStringLiteral("loginPages"));
    // The order counts: the sign-in page is index 0 and the password hint index 1, the numbers
    // that showSignInPage() and openForgetWidget() use.
    m_pPages->addWidget(createSignInPage());
    m_pPages->addWidget(createForgetPage());

    auto *topRow = new QHBoxLayout;
    topRow->addStretch();
    topRow->addWidget(closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 24);
    layout->addLayout(topRow);
    layout->addWidget(m_pPages);

    connect(m_pWebProxy, &VyoEngine::WebProxyEngine::requestLoginFinished, this,
            [this](int networkError, int returnCode, int, const QString &errorText, const QVariantMap &session) {
                onLoginFinished(networkError, returnCode, errorText, session);
            });
    // Needs the final window size, so it has to come after setFixedSize().
    centreOnFirstScreen();
}

QWidget *newLoginMainWidget::createSignInPage()
{
    auto *page = new QWidget(this);
    auto *title = new QLabel(tr("Sign in to Ocuvi"), page);
    title->setObjectName(QStringLiteral("loginTitleLabel"));
    m_pWelcomeLabel = new QLabel(tr("Welcome! Sign in with the account you created on the Ocuvi website."), page);
    m_pWelcomeLabel->setObjectName(QStringLiteral("loginWelcomeLabel"));
    m_pWelcomeLabel->setWordWrap(true);
    // Stays hidden until firstTimeRunningOcuvi(true) shows it.
    m_pWelcomeLabel->hide();
    m_pEmailEdit = newEdit(QStringLiteral("loginEmailEdit"), tr("E-mail address"), page);
    m_pPasswordEdit = newEdit(QStringLiteral("loginPasswordEdit"), tr("Password"), page);
    m_pPasswordEdit->setEchoMode(QLineEdit::Password);
    // Key presses in both edits pass through eventFilter(), which turns Return and Enter into a
    // sign-in.
    m_pEmailEdit->installEventFilter(this);
    m_pPasswordEdit->installEventFilter(this);
    m_pStayedCheck = new QCheckBox(tr("Stay signed in"), page);
    m_pStayedCheck->setObjectName(QStringLiteral("loginStayedCheck"));
    m_pLoginButton = new QPushButton(tr("Sign in"), page);
    m_pLoginButton->setObjectName(QStringLiteral("loginButton"));
    m_pLoginButton->setFixedHeight(40);
    auto *forgetButton = new QPushButton(tr("Forgot password?"), page);
    forgetButton->setObjectName(QStringLiteral("loginForgetButton"));
    forgetButton->setFlat(true);
    m_pMessageLabel = new QLabel(page);
    m_pMessageLabel->setObjectName(QStringLiteral("loginMessageLabel"));
    m_pMessageLabel->setWordWrap(true);
    // Belongs to the wait for the keyring: startRemembering() shows it after a delay,
    // onRemembered() hides it again.
    m_pWithoutKeyringButton = new QPushButton(tr("Go on without remembering"), page);
    m_pWithoutKeyringButton->setObjectName(QStringLiteral("loginWithoutKeyringButton"));
    m_pWithoutKeyringButton->hide();
    // Ends the wait, not the sign-in: remember() can then return its result, and onRemembered()
    // carries on from there.
    connect(m_pWithoutKeyringButton, &QPushButton::clicked, this, [] {
        qInfo() << "newLoginMainWidget: the user goes on without the keyring";
        SecretStore::instance()->stopWaitingForKeyring();
    });

    connect(m_pLoginButton, &QPushButton::clicked, this, &newLoginMainWidget::startPasswordLogin);
    connect(forgetButton, &QPushButton::clicked, this, &newLoginMainWidget::openForgetWidget);

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(title);
    layout->addWidget(m_pWelcomeLabel);
    layout->addWidget(m_pEmailEdit);
    layout->addWidget(m_pPasswordEdit);
    layout->addWidget(m_pStayedCheck);
    layout->addWidget(m_pLoginButton);
    layout->addWidget(forgetButton);
    layout->addWidget(m_pMessageLabel);
    layout->addWidget(m_pWithoutKeyringButton);
    layout->addStretch();
    return page;
}

QWidget *newLoginMainWidget::createForgetPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("loginForgetPage"));
    auto *title = new QLabel(tr("Forgot your password?"), page);
    auto *hint = new QLabel(tr("Reset your password on the Ocuvi website, then sign in here with the new one."), page);
    hint->setWordWrap(true);
    auto *backButton = new QPushButton(tr("Back to sign in"), page);
    backButton->setObjectName(QStringLiteral("loginBackButton"));
    connect(backButton, &QPushButton::clicked, this, &newLoginMainWidget::showSignInPage);

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(title);
    layout->addWidget(hint);
    layout->addWidget(backButton);
    layout->addStretch();
    return page;
}

// By the first listed screen's size, from the origin, like every start window.
void newLoginMainWidget::centreOnFirstScreen()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return;
    const QRect screen = screens.first()->geometry();
    // On a 1920 x 1080 screen the 400 x 440 window lands at (760, 320).
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
}

void newLoginMainWidget::showSignInPage()
{
    m_pPages->setCurrentIndex(0);
}

void newLoginMainWidget::loginMgrInstance(const QString &strSchemeLogin)
{
    showSignInPage();
    // Strict parsing rejects malformed text instead of repairing it, and an empty link is invalid
    // as well.
    const QUrl url(strSchemeLogin, QUrl::StrictMode);
    const bool isSchemeText = url.isValid() && url.scheme() == QLatin1String("ocuvi");
    const bool hasToken = isSchemeText && QUrlQuery(url).hasQueryItem(QStringLiteral("token"));
    // Logs whether a token is there, not the link itself, so the token stays out of the log.
    qInfo() << "newLoginMainWidget::loginMgrInstance: sign-in link received, token:" << hasToken;
    if (!hasToken) {
        showMessage(tr("The sign-in link is not valid. Please sign in with your e-mail address and password."));
        return;
    }
    showMessage(tr("Sign-in links cannot be used with this service. Please sign in with your e-mail address "
                   "and password."));
}

void newLoginMainWidget::firstTimeRunningOcuvi(bool bFirstTime)
{
    m_pWelcomeLabel->setVisible(bFirstTime);
}

void newLoginMainWidget::openForgetWidget()
{
    m_pPages->setCurrentIndex(1);
}

bool newLoginMainWidget::getAutoLoginState() const
{
    return m_pStayedCheck->isChecked();
}

void newLoginMainWidget::updateStayedState(bool bStayed)
{
    m_pStayedCheck->setChecked(bStayed);
}

// Restores the session from the first stored account without a request to the service. The outcome
// signal is emitted before this method returns, so listeners must be connected before the call.
void newLoginMainWidget::loginUseAccessToken()
{
    QVector<UserAccountInfo> accounts;
    SettingLocalAccount::readLocalAccount(accounts);
    // The empty test has to come first, since first() may not be called on an empty list.
    if (accounts.isEmpty() || accounts.first().strAccessToken.isEmpty()) {
        qInfo() << "newLoginMainWidget::loginUseAccessToken: no stored access token";
        emit sig_LoginFailed();
        return;
    }
    const UserAccountInfo &account = accounts.first();
    VyoEngine::SessionUser user;
    // Text that is not a number gives the id 0. The phone number and the other account ids of
    // SessionUser keep their defaults on this path.
    user.userId = account.strUserId.toULongLong();
    user.userName = account.strUserName;
    user.email = account.strAccount;
    VyoEngine::CoreEngine::instance()->setSignedInUser(user);
    // The stored account supplies no expiry time here, so an invalid QDateTime goes along with the
    // tokens.
    VyoEngine::CoreEngine::instance()->getLoginObject()->setLoginTokens(
        account.strAccessToken, account.strRefreshToken, account.strLoginSecret, QDateTime());
    emit sig_LoginSuccess();
}

bool newLoginMainWidget::eventFilter(QObject *watched, QEvent *event)
{
    const bool isEdit = watched == m_pEmailEdit || watched == m_pPasswordEdit;
    if (isEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            startPasswordLogin();
            // Consumes the key, so that it does not also act in the edit or in a default button of
            // the window.
            return true;
        }
    }
    return BaseMoveDialogWithBackImage::eventFilter(watched, event);
}

void newLoginMainWidget::startPasswordLogin()
{
    if (m_bBusy)
        return;
    // Surrounding spaces are cut from the address only; in a password they may be meant.
    const QString account = m_pEmailEdit->text().trimmed();
    const QString password = m_pPasswordEdit->text();
    if (account.isEmpty() || password.isEmpty()) {
        showMessage(tr("Please enter your e-mail address and password."));
        return;
    }
    // Kept until the answer arrives, because accountOf() stores the address that was typed, not
    // the one in the session.
    m_strPendingAccount = account;
    setBusy(true);
    showMessage(tr("Signing in..."));
    m_pWebProxy->requestLogin(account, password);
}

// Both codes must be 0 for a sign-in. A failure leaves the password in the edit for another try
// and emits sig_LoginFailed; a success does not emit its signal here, but leaves that to
// onRemembered().
void newLoginMainWidget::onLoginFinished(int networkError, int returnCode, const QString &errorText,
                                         const QVariantMap &session)
{
    // Makes the form usable again after a failure. After a success startRemembering() sets the
    // flag again within this same call, so no input gets through in between.
    setBusy(false);
    if (networkError != 0 || returnCode != 0) {
        qInfo() << "newLoginMainWidget: sign-in failed, code:" << returnCode << "network error:" << networkError;
        showMessage(tr("Sign-in failed: %1").arg(errorText));
        emit sig_LoginFailed();
        return;
    }
    auto *engine = VyoEngine::CoreEngine::instance();
    // The engine gets the user and the tokens before sig_LoginSuccess goes out, so that its
    // listeners can already read them there.
    engine->setSignedInUser(sessionUser(session));
    // A missing or unreadable expireAt becomes an invalid QDateTime.
    engine->getLoginObject()->setLoginTokens(text(session, "accessToken"), text(session, "refreshToken"),
                                               text(session, "loginSecret"),
                                               QDateTime::fromString(text(session, "expireAt"), Qt::ISODateWithMs));
    m_pPasswordEdit->clear();
    qInfo() << "newLoginMainWidget: signed in, user" << engine->getUserId();
    startRemembering(accountOf(session));
}

UserAccountInfo newLoginMainWidget::accountOf(const QVariantMap &session) const
{
    UserAccountInfo account;
    account.strAccount = m_strPendingAccount;
    // Converted exactly as in sessionUser(), so the stored text equals the engine's user id; the
    // e-mail editor finds the account by that comparison.
    account.strUserId = QString::number(quint64(session.value(QStringLiteral("userId")).toDouble()));
    account.strUserName = text(session, "userName");
    account.strAccessToken = text(session, "accessToken");
    account.strRefreshToken = text(session, "refreshToken");
    account.strLoginSecret = text(session, "loginSecret");
    // Read when the answer arrives, and setBusy() leaves the tick box enabled, so a tick changed
    // while the request runs still counts.
    account.bRememberLoginState = getAutoLoginState();
    account.nLoginType = kPasswordLoginType;
    account.lastLoginTime = QDateTime::currentDateTimeUtc();
    return account;
}

// The keyring may show the user a prompt first: the window waits for it
// without blocking, and offers to go on without it.
void newLoginMainWidget::startRemembering(const UserAccountInfo &account)
{
    setBusy(true);
    showMessage(tr("Signed in. Saving your account in the desktop keyring, which may first ask you to choose a "
                   "password for it..."));
    // The watcher is also the context object of the timer below. If the store finishes within the
    // 1000 ms, the watcher is deleted and the timer's call is dropped with it.
    auto *watcher = new QFutureWatcher<Remembered>(this);
    // Offered once the keyring takes longer than a store of its own would.
    QTimer::singleShot(kKeyringPromptHintMs, watcher, [this, watcher] {
        // Once the store has given up on the keyring there is no wait left for the button to end.
        if (!watcher->isFinished() && !SecretStore::instance()->keyringUnanswered())
            m_pWithoutKeyringButton->show();
    });
    // Connected before setFuture(), so that a store that finishes at once is heard too.
    connect(watcher, &QFutureWatcher<Remembered>::finished, this, [this, watcher] {
        // Deletion waits for the event loop, so result() on the next line can still be read.
        watcher->deleteLater();
        onRemembered(watcher->result());
    });
    // QtConcurrent copies the account for the worker thread. remember() must not touch the
    // widgets, which belong to the GUI thread; its result comes back through the watcher.
    watcher->setFuture(QtConcurrent::run(&newLoginMainWidget::remember, account));
}

// The newest sign-in goes first: a later start tries the first stored account.
newLoginMainWidget::Remembered newLoginMainWidget::remember(const UserAccountInfo &account)
{
    QVector<UserAccountInfo> accounts;
    SettingLocalAccount::readLocalAccount(accounts);
    // Takes out the entry equal to this account, by the comparison of UserAccountInfo, so that
    // signing in again moves it to the front instead of adding a second one.
    accounts.removeAll(account);
    accounts.prepend(account);
    // Saving comes first because the keyring's answers are asked for afterwards: a save can
    // succeed although the keyring did not keep its part.
    if (!SettingLocalAccount::saveLocalAccount(accounts)) {
        qWarning() << "newLoginMainWidget: the account could not be stored";
        return Remembered::NotStored;
    }
    // Must be asked before keyringUnanswered(), which is true after a refusal as well; in the
    // other order a refusal would be reported as silence.
    if (SecretStore::instance()->keyringRefused()) {
        qWarning() << "newLoginMainWidget: the account will not be remembered: the keyring refused it";
        return Remembered::KeyringRefused;
    }
    if (SecretStore::instance()->keyringUnanswered()) {
        qWarning() << "newLoginMainWidget: the account will not be remembered: the keyring does not answer";
        return Remembered::KeyringUnanswered;
    }
    return Remembered::Yes;
}

// Finishes the sign-in in one of three ways: at once without a message, at once with the notice
// kept for the caller, or after the notice has stood in the window for 3000 ms. sig_LoginSuccess
// goes out in each of them, since the user is signed in whatever the keyring did.
void newLoginMainWidget::onRemembered(Remembered remembered)
{
    m_pWithoutKeyringButton->hide();
    m_strNotRememberedNotice.clear();
    // After one notice, later sign-ins in the same window go straight through, even if the account
    // again cannot be stored.
    if (remembered == Remembered::Yes || m_bToldNotRemembered) {
        setBusy(false);
        showMessage(QString());
        emit sig_LoginSuccess();
        return;
    }
    m_bToldNotRemembered = true;
    QString why = tr("the desktop keyring or the account file could not store it");
    if (remembered == Remembered::KeyringRefused)
        why = tr("the desktop keyring refused to keep it");
    else if (remembered == Remembered::KeyringUnanswered)
        why = tr("the desktop keyring did not answer");
    const QString notice = tr("Signed in, but this account cannot be remembered: %1. Ocuvi will ask you to sign in "
                              "again next time.")
                               .arg(why);
    showMessage(notice);
    // The user's own answer: nothing more to wait for; the studio page says it.
    if (remembered == Remembered::KeyringRefused) {
        // Set on this path only, so notRememberedNotice() is empty when the window has shown the
        // notice for its full time itself.
        m_strNotRememberedNotice = notice;
        setBusy(false);
        emit sig_LoginSuccess();
        return;
    }
    // Said once, and long enough to be read before the window goes.
    QTimer::singleShot(kNotRememberedNoticeMs, this, [this] {
        // The form stays locked until now, so no second sign-in starts while the notice is being
        // read. Destroying the window earlier cancels this call.
        setBusy(false);
        emit sig_LoginSuccess();
    });
}

QString newLoginMainWidget::notRememberedNotice() const
{
    return m_strNotRememberedNotice;
}

void newLoginMainWidget::tellKeyringKeptAccount()
{
    showMessage(tr("You are signed out, but the account is still remembered in the desktop's keyring: it refused "
                   "to forget it. To remove it, open the keyring manager (such as \"Passwords and Keys\"), unlock "
                   "the keyring and delete the Ocuvi item of this account."));
}

void newLoginMainWidget::showMessage(const QString &message)
{
    m_pMessageLabel->setText(message);
}

// Covers the edits and the sign-in button; closing the window, the password hint and the tick box
// stay usable meanwhile.
void newLoginMainWidget::setBusy(bool busy)
{
    m_bBusy = busy;
    m_pLoginButton->setEnabled(!busy);
    m_pEmailEdit->setEnabled(!busy);
    m_pPasswordEdit->setEnabled(!busy);
}
