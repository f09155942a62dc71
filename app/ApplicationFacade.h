#pragma once

#include "UserAccountInfo.h"

#include <QObject>
#include <QString>
#include <QVector>

class NewMainWindowHandler;
class newLoginMainWidget;
class QUrl;
class TerminationWatcher;
class QWidget;

namespace VyoEngine {
class WebProxyEngine;
}

// The main program's start-up object, one per process and never deleted: it
// takes the start parameters from main() and drives the road to a signed-in
// studio on the event loop: the sign-in, the GPU probe of virtual backgrounds,
// the main window, and the quit when the main window asks to close.
class ApplicationFacade : public QObject
{
    Q_OBJECT

public:
    static ApplicationFacade *instance();

    // The program uses instance(); tests build facades of their own.
    ApplicationFacade();
    ~ApplicationFacade() override;

    // True when the first-run marker is missing; the answer is kept.
    bool checkOcuviIsFirstRunning();
    void startLogin(bool bIsRestart, bool bIsChangeLanguage, bool bIsModifyPassword,
                    const QString &strSchemeLogin, bool bLogOutOpenForget);
    // The sign-out before this restart could not make the keyring forget the
    // account: the sign-in window says so.
    void tellKeyringKeptAccount();

    // The watcher's signals end the run as the studio's own quit does.
    void endRunOnTermination(TerminationWatcher *watcher);

    void judgeResolution();
    void loadTranslations(QObject *parent, const QString &language);
    void logOut();

    // The reminder after a sign-in: needed when off-screen OpenGL is missing
    // or the engine reported the background hardware path unsupported.
    static bool needsDisplayDriverReminder(bool openGlSupported, bool bgHwSupported);
    // Forced exactly when the running four-part version is older than the
    // lowest compatible one, compared number by number.
    static bool isForceUpdate(const QString &currentVersion, const QString &compatibleVersion);
    // The updater downloads from the web service's own host only, over https.
    static bool isUpdateAddressAllowed(const QString &address, const QUrl &serviceBase);

public slots:
    void slot_messageReceived(QString strMsg);
    void slot_updateForceClose();

private slots:
    void slotGetAccessTokenFinished(int networkError, int iReturnCode, int errorNo, const QString &errorString,
                                    const QString &strNewAccessToken, const QString &strNewRefreshToken,
                                    const QString &strExpiredIn, int iRemainPeriod);
    void slot_requestUpdateFinished(const QString &errorString, const QString &version, const QString &upgradeUrl,
                                    const QString &upgradeInfo, const QString &compatibleVersion);

private:
    void decideLogin();
    bool checkUserConfigForLogin();
    void loginByRefreshToken();
    void updateLocalAccount(const UserAccountInfo &account);
    void createLoginWindow();
    void normalLoginWithUI();
    void placeLoginWindow();
    void onLoginSuccess();
    void onWechatQRLoginSuccess();
    void finishLogin();
    void onLoginFailed();
    void setCrashReportUser();
    void requestUpgradeList();
    void showUpdateNotice(const QString &version, bool forced);
    void startUpdateProgram();
    void quitForUpdate();

    void detectVirtualBackgroundSupport();
    void checkDisplayDriver();
    void onBgHwNotSupport();

    void createMainWindow();
    void showMainwindowHandler();
    void logWindowDpi(const char *stage, QWidget *widget);
    void onApplicationStateChanged(Qt::ApplicationState state);
    void onCloseMainWindow();
    void onTerminationRequested();

    NewMainWindowHandler *m_pMainWindow = nullptr;
    newLoginMainWidget *m_pLoginWidget = nullptr;
    VyoEngine::WebProxyEngine *m_pWebProxy = nullptr;
    // The stored accounts as read at the start; the first one signs in silently.
    QVector<UserAccountInfo> m_localAccounts;
    UserAccountInfo m_curAccount;
    QString m_strUpgradeUrl;
    bool m_bIsRestart = false;
    bool m_bIsChangeLanguage = false;
    bool m_bIsModifyPassword = false;
    QString m_strSchemeLogin;
    bool m_bLogOutOpenForget = false;
    int m_iMainWidth = 0;
    int m_iMainHeight = 0;
    bool m_bSilentLogin = false;
    bool m_bSilentLoginFailed = false;
    bool m_bBgHwSupported = true;
    bool m_bIsFirstRunning = false;
};
