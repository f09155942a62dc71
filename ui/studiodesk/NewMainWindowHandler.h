#pragma once

#include "studiodesk/MainUIBaseWidget.h"

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QSystemTrayIcon>

class AnimateSwitchMainOrClipUIWid;
class MainHandleUI;
class MainWindowScreenFit;
class QAction;
class QMenu;
class QStackedWidget;
class QUrl;
class QVBoxLayout;
class RecordClipUI;
class SystemTray;
class WakeEventFilter;

// The studio's top-level window: a stack of the studio page, the clip page
// and the slide between them, the tray icon, and the window states the title
// bar asks for. Closing hides it to the tray, or where the desktop has none
// runs the studio page's exit; the program ends through that exit, which
// makes the window emit sig_closeMainWindow.
class NewMainWindowHandler : public MainUIBaseWidget
{
    Q_OBJECT

public:
    explicit NewMainWindowHandler(QWidget *parent = nullptr);
    ~NewMainWindowHandler() override;

    void setFirstRunningState(bool bFirstRun);
    // Whether shared screens draw the mouse cursor.
    void setDrawCursorForScreenShare(bool bDraw);
    bool getRecordingState() const;
    bool getJudgeRecordState() const;
    void notifyMacShouldSleepOrWake(bool bSleep);
    void showTipRecordingWid();
    // Tells the hub whether any pop-up window of the studio is open.
    void notifyAppPopWindowState();

signals:
    void sig_closeMainWindow();
    void sig_updateOffered(const QString &version, const QString &url, const QString &compatible);

public slots:
    void slotLogOut(bool bIsChangeLanguage = false);
    void slot_toMinimize();
    void slot_toMaxmize();
    void slot_toRestoreSize();
    void slot_toQuitWindow();
    void slot_forceExitWhenUpdate();
    // A termination signal: the studio ends as by its quit, asking nothing.
    void endOnTermination();
    // An "ocuvi://" address a web page handed to the program.
    void slotWebSchemeLogin(QString strWebScheme);
    // A space key another window received, for the page on show.
    void slot_acceptSpaceKeyPressEvent();

protected slots:
    void slotShowTheSoftware();
    void slotShowMacIconWhenModeChanged(bool bIsDarkThemeOnMac);
    void trayiconActivated(QSystemTrayIcon::ActivationReason reason);
    void slotHelp();

private slots:
    void slot_doubleClickTitlebar();
    void slot_windowMoveFinished();
    // Tells the user, once, that the scenes' changes are not being saved.
    void slot_changesCannotBeSaved(const QString &failure);
    void slot_getMainHeight(int &iHeight);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // A window of the studio other than this one shown or hidden.
    void trackPopWindow(QObject *watched, bool shown);
    void createPages();
    void connectHub();
    void createSysTray();
    void swichToRecordClipVideoUI();
    void returnToMainHandlePage(bool bShowTipRecording);
    // True when the press is the studio's and was taken.
    bool routeStudioKey(QKeyEvent *event);
    // Grabs both pages at the stack's size and slides to the target page.
    void startPageSlide(int iTargetIndex);
    // The window messages a later start of the program sends.
    void handleWindowMessage(quint32 message);
    void forwardTokenRefresh(bool &pending, const char *logLine);
    void openPage(const QUrl &page);
    void showNoBrowserNotice(const QUrl &page);
    void quitWithoutTray();
    // Who has the keys when the studio does not take them.
    enum class KeysElsewhere { No, PainterEditing, ControlEditing, WindowNotActive };
    void noteKeysElsewhere(KeysElsewhere where);

    QVBoxLayout *m_pMainLayout = nullptr;
    QStackedWidget *m_pStackedWidget = nullptr;
    MainHandleUI *m_pMainHandleUI = nullptr;
    RecordClipUI *m_pRecordClipUI = nullptr;
    AnimateSwitchMainOrClipUIWid *m_pAnimateSwitchWid = nullptr;
    bool m_bIsMaximized = false;
    QPixmap m_bkPixmap;
    SystemTray *m_pSystemTray = nullptr;
    QAction *m_pShowAction = nullptr;
    QAction *m_pQuitAction = nullptr;
    QMenu *m_pTrayMenu = nullptr;
    QRect m_rectBeforeMax;
    bool m_bShowTipRecording = false;
    bool m_bIsFirstShow = true;
    KeysElsewhere m_keysElsewhere = KeysElsewhere::No;
    MainWindowScreenFit *m_pScreenFit = nullptr;
    // The studio's pop-up windows now open.
    QList<QPointer<QWidget>> m_listPopWindows;
    WakeEventFilter *m_pWakeFilter = nullptr;

    static bool s_bRefreshTokenPending;
    static bool s_bTokenInvalidPending;
};
