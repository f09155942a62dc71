#pragma once

#include <QString>
#include <QWidget>

class NavigateWidget;
class QPaintDevice;
class VyoTitleBar;

// The studio page, the main window's first page and the controller of the
// studio. For now it carries the title bar and passes its window requests
// on, answers the main window's questions, and owns the exit: a plain exit
// asks the main program to close, a sign-out restarts the program.
class MainHandleUI : public QWidget
{
    Q_OBJECT

public:
    explicit MainHandleUI(QWidget *parent = nullptr);

    // The first run after installation; the newcomer guide reads it.
    void setRunningState(bool bFirstRun);
    bool isRecordStarting() const;

    void showRecordPausedTip(bool bShow);
    void setTitleBarMaximized(bool bMaximized);
    void clickTitleBarZoom();

    // Before the clip page shows, open tools and pickers of the page close.
    void prepareForClipPage();
    // Renders the page, children included, into the device at (0, 0).
    void grabPagePixmap(QPaintDevice *device);
    void setSettingsDialogVisible(bool bVisible);
    void closeSettingsDialog();
    void loadCurrentSceneToShow();

    // An automatic recording takes the manual controls (true) or gives them
    // back: every content-area panel of the page refuses manual changes.
    void setAutoRecordLocked(bool locked);

    // Whether the next exit restarts the program (a sign-out) or only closes.
    void setRestartAfterExit(bool bRestart);

    void setWebLaunchUrl(const QString &strUrl);
    void checkWebLaunchTokenAuthor(const QString &token);
    void checkIsCurrentLiveAuthOperationSuccess(const QString &openId, bool bSuccess);

    // The last step of every exit: closes the program, or after a sign-out
    // quits it and starts a new one with the restart arguments.
    void handleAppExitOrRestart();

signals:
    void sig_switchToRecordclipPage();
    void sig_toMinimize();
    void sig_toMaximize();
    void sig_toRestoreSize();
    void sig_toQuitWindow();
    void sig_closeMainWindow();
    void releaseParentWidget();
    void sig_showRecordClipWidget(bool bAutoStop, QString &fileName);
    // A live platform's authorisation as a scheme address reported it. Any
    // web page can open such an address: listeners confirm with the web
    // service before they treat the platform as authorised.
    void signalLiveAuthorizeSucc(QString openId, bool bSuccess);

public slots:
    void slot_exitExec();
    void slotLogOut(bool bIsChangeLanguage = false, bool bIsModifyPwd = false);
    void slot_abandonRecord(QString strMidDir);
    void slot_continueRecord();
    void slot_finishedRecord();
    void slot_videoDurationChanged(int iDuration);
    void slot_enableContinueRecordBtn(bool bEnable);

private:
    void createTitleBar(QWidget *parent);
    // The recorder's microphone player and the engine's audio side, once.
    void initRecordAudioResource();
    void saveSourceAndRestartApp();
    void clearCurrentAccountAutoLogin();
    QStringList restartArguments() const;
    bool startRestartedProgram() const;

    VyoTitleBar *m_pTitleBar = nullptr;
    NavigateWidget *m_pNavigateWidget = nullptr;
    bool m_bIsFirstTimeRunning = false;
    bool m_bRecordStarting = false;
    bool m_bIsLogout = false;
    bool m_bIsChangeLanguage = false;
    bool m_bIsModifyPwd = false;
    bool m_bLogoutOnRestart = false;
    QString m_strRestartLoginUrl;
    QString m_strWebLaunchUrl;
};
