/*
 * Runs the main window: a stack of the studio page, the clip page and a page that animates between
 * them, together with the tray icon, window sizing and application-wide key routing. The
 * constructor builds the pages first, because the tray and the signal wiring use them. Requests
 * arrive from the pages, the hub, the tray and a native wake message, and most are handed to
 * MainHandleUI, which also carries out the exit. The index of the stack decides which page gets a
 * key, a space press or a manual resize.
 */
#include "NewMainWindowHandler.h"

#include "studiodesk/AnimateSwitchMainOrClipUIWid.h"
#include "studiodesk/BridgeConnector.h"
#include "studiodesk/StudioKeyRouter.h"
#include "capture/CSSCaptureType.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/MainHandleUI.h"
#include "studiodesk/MainWindowScreenFit.h"
#include "studiodesk/RecordClipUI.h"
#include "studiodesk/StoreListeners.h"
#include "SettingsDataManager.h"
#include "studiodesk/SystemTray.h"
#include "studiodesk/TopLevelPlacement.h"
#include "VyoConfirmDialog.h"
#include "VyoUtils.h"
#include "studiodesk/DesktopOpener.h"
#include "platform/DialogStacking.h"
#include "platform/WakeMessage.h"
#include "studiodesk/cameraset/V3DInfoManager.h"
#include "studiodesk/WebSchemeAddress.h"
#include "msgTransManager.h"
#include "studiodesk/publish/UploadManager.h"
#include "studiodesk/recordmanager/recordVideoManager.h"
#include "studiodesk/tipMessageWidget.h"
#include "vyocommonlib/totalcommon.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDebug>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The values are the indexes in the stacked widget, so createPages() has to insert the pages in
// this order. SwitchPage is on show only while one page slides to the other.
enum PageIndex
{
    MainPage = 0,
    ClipPage = 1,
    SwitchPage = 2,
};

const QSize kDefaultSize(1152, 728);
const QSize kPortraitSize(746, 728);
const QSize kMinimumSize(746, 596);
const int kFramelessMargin = 5;
const int kResizeBorder = 10;
const int kTitleBandHeight = 40;
const int kTokenDebounceMs = 2000;
const char kBackgroundPicture[] = ":res/images/mainwidget/mainwindowbk_new.png";
const char kTrayMenuStyle[] =
    "QMenu {background-color:#FFFFFF;padding:4px 0px 4px 0px;border:1px solid lightgray;border-radius:10px;}"
    "QMenu::item {background-color: transparent;color:#1F1F22;font-weight: 400;line-height: 20px;"
    "font-size: 14px;height: 40px;padding:0px 16px 0px 16px;margin:0px 4px;}"
    "QMenu::item:selected { background-color: #EBEBEB;color: #1F1F22;border-radius: 6px;}"
    "QMenu::separator {margin-left:12px;margin-right:12px;height: 1px; background: #D9DADB;}";

// The message a second start of the program sends to wake the running one.
const quint32 kShowAndRaiseMessage = 1124;

const QWidget::RenderFlags kPageRenderFlags(QWidget::DrawWindowBackground | QWidget::DrawChildren);

} // namespace

// Static, so shared by every instance of the window: true from a forwarded token request until its
// timer runs out or the window is destroyed.
bool NewMainWindowHandler::s_bRefreshTokenPending = false;
bool NewMainWindowHandler::s_bTokenInvalidPending = false;

NewMainWindowHandler::NewMainWindowHandler(QWidget *parent)
    : MainUIBaseWidget(parent)
{
    // Registered as a plain number, which nothing resets when the window dies; the destructor has
    // to take it back.
    SettingsDataManager::Instance()->setMainWndPtr(reinterpret_cast<quintptr>(window()));

    setObjectName(QStringLiteral("newMainWindow"));
    resize(kDefaultSize);
    setMinimumSize(kMinimumSize);
    if (!isFrameless())
        setStyleSheet(QStringLiteral("QWidget#%1{ background: #E8EAED; }").arg(objectName()));

    m_pMainLayout = new QVBoxLayout(this);
    m_pMainLayout->setSpacing(0);
    // The frameless window keeps 5 pixels free on each side, where paintEvent() shows the border
    // of the background picture.
    const int margin = isFrameless() ? kFramelessMargin : 0;
    m_pMainLayout->setContentsMargins(margin, margin, margin, margin);
    // Needs the layout made above, and has to come before createSysTray(), which connects the quit
    // action to the studio page.
    createPages();

    if (isFrameless()) {
        setWidgetResizable(true);
        setRectOfCanResize(false, kResizeBorder, false);
        connect(this, &MainUIBaseWidget::sig_doubleclickCanDragRect, this,
                &NewMainWindowHandler::slot_doubleClickTitlebar);
        connect(this, &MainUIBaseWidget::sig_windowMovefinished, this, &NewMainWindowHandler::slot_windowMoveFinished);
    }
    m_pScreenFit = new MainWindowScreenFit(this);
    // A restart after a display change takes the same way as a log-out, with the language flag
    // off.
    connect(m_pScreenFit, &MainWindowScreenFit::restartAsked, this, [this] { slotLogOut(false); });

    // The window watches every event of the application for key routing.
    qApp->installEventFilter(this);
    createSysTray();
    connectHub();

    m_pWakeFilter = new WakeEventFilter(this);
    // The filter reports the window a message was meant for, and others are ignored.
    // internalWinId() only reads the id, where winId() would create a native window as a side
    // effect.
    connect(m_pWakeFilter, &WakeEventFilter::wakeReceived, this, [this](quint32 code, quint32 targetWindow) {
        if (targetWindow == internalWinId())
            handleWindowMessage(code);
    });
    m_pWakeFilter->install();

    EpisodeInfoManager *store = EpisodeInfoManager::getInstance();
    StoreListeners::attach(store);
    // Queued, so the dialog opens from the event loop and not in the middle of the store's work
    // that reported the failure.
    connect(store, &EpisodeInfoManager::sig_changesCannotBeSaved, this,
            &NewMainWindowHandler::slot_changesCannotBeSaved, Qt::QueuedConnection);
    // The store may have failed before the connection above existed, and that signal is gone. The
    // kept failure text is then delivered the same way, after the constructor has returned.
    if (!store->saveFailure().isEmpty())
        QMetaObject::invokeMethod(this, "slot_changesCannotBeSaved", Qt::QueuedConnection,
                                  Q_ARG(QString, store->saveFailure()));
}

void NewMainWindowHandler::slot_changesCannotBeSaved(const QString &failure)
{
    auto *dialog = new VyoConfirmDialog(
        this, tr("Changes not saved"),
        tr("Your scenes cannot be saved (%1). Changes made now will be lost when Ocuvi closes.").arg(failure),
        VyoConfirmDialog::ConfirmOnly, true, QString(), QString(), false, QSize(420, 210), false);
    // show() returns at once and nobody keeps the pointer, so the dialog has to delete itself when
    // closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

void NewMainWindowHandler::openPage(const QUrl &page)
{
    DesktopOpener::openPage(page, this);
}

// A desktop without a web browser would open nothing: the user gets the
// address to open elsewhere.
void NewMainWindowHandler::showNoBrowserNotice(const QUrl &page)
{
    DesktopOpener::showNoBrowserNotice(page, this);
}

// The debounce timers die with the window; a later window starts unblocked.
NewMainWindowHandler::~NewMainWindowHandler()
{
    // Whoever asks for the main window afterwards gets none, not a freed one.
    SettingsDataManager *settings = SettingsDataManager::Instance();
    // Cleared only while it still names this window: if another one has registered itself since,
    // its entry stays.
    if (settings->getMainWndPtr() == reinterpret_cast<quintptr>(window()))
        settings->setMainWndPtr(0);
    s_bRefreshTokenPending = false;
    s_bTokenInvalidPending = false;
}

// Creates the three pages and wires them to each other. The studio page has to come first, since
// the clip page's record signals are connected straight to it.
void NewMainWindowHandler::createPages()
{
    m_pStackedWidget = new QStackedWidget(this);

    m_pMainHandleUI = new MainHandleUI(this);
    connect(m_pMainHandleUI, &MainHandleUI::sig_switchToRecordclipPage, this,
            &NewMainWindowHandler::swichToRecordClipVideoUI);
    connect(m_pMainHandleUI, &MainHandleUI::sig_toMinimize, this, &NewMainWindowHandler::slot_toMinimize);
    connect(m_pMainHandleUI, &MainHandleUI::sig_toMaximize, this, &NewMainWindowHandler::slot_toMaxmize);
    connect(m_pMainHandleUI, &MainHandleUI::sig_toRestoreSize, this, &NewMainWindowHandler::slot_toRestoreSize);
    connect(m_pMainHandleUI, &MainHandleUI::sig_toQuitWindow, this, &NewMainWindowHandler::slot_toQuitWindow);
    connect(m_pMainHandleUI, &MainHandleUI::sig_closeMainWindow, this, &NewMainWindowHandler::sig_closeMainWindow);
    connect(m_pMainHandleUI, &MainHandleUI::sig_updateOffered, this, &NewMainWindowHandler::sig_updateOffered);
    // fileName is a reference passed straight through, so what the clip page writes into it is
    // there for the emitter when the emit returns. That holds only for a direct connection.
    connect(m_pMainHandleUI, &MainHandleUI::sig_showRecordClipWidget, this, [this](bool bAutoStop, QString &fileName) {
        if (m_pMainHandleUI && m_pRecordClipUI)
            m_pRecordClipUI->slot_showRecordClipWidget(bAutoStop, fileName);
    });
    // deleteLater() waits for the event loop: the studio page is a child of this window, and an
    // immediate delete would destroy it while it is still emitting.
    connect(m_pMainHandleUI, &MainHandleUI::releaseParentWidget, this, &QObject::deleteLater);
    m_pStackedWidget->insertWidget(MainPage, m_pMainHandleUI);

    m_pRecordClipUI = new RecordClipUI(this);
    connect(m_pRecordClipUI, &RecordClipUI::sig_switchToMainHandlePage, this,
            &NewMainWindowHandler::returnToMainHandlePage);
    connect(m_pRecordClipUI, &RecordClipUI::sig_abandonRecord, m_pMainHandleUI, &MainHandleUI::slot_abandonRecord);
    connect(m_pRecordClipUI, &RecordClipUI::sig_continueRecord, m_pMainHandleUI, &MainHandleUI::slot_continueRecord);
    connect(m_pRecordClipUI, &RecordClipUI::sig_finishedRecord, m_pMainHandleUI, &MainHandleUI::slot_finishedRecord);
    connect(m_pRecordClipUI, &RecordClipUI::sig_videoDurationChanged, m_pMainHandleUI,
            &MainHandleUI::slot_videoDurationChanged);
    connect(m_pRecordClipUI, &RecordClipUI::sig_enableContinueRecordBtn, m_pMainHandleUI,
            &MainHandleUI::slot_enableContinueRecordBtn);
    m_pStackedWidget->insertWidget(ClipPage, m_pRecordClipUI);

    m_pAnimateSwitchWid = new AnimateSwitchMainOrClipUIWid(this);
    // The animation ends by naming its target page, and the stack then leaves SwitchPage for it.
    connect(m_pAnimateSwitchWid, &AnimateSwitchMainOrClipUIWid::sig_stopAnimationToTargetPage, m_pStackedWidget,
            &QStackedWidget::setCurrentIndex);
    m_pStackedWidget->insertWidget(SwitchPage, m_pAnimateSwitchWid);

    m_pStackedWidget->setCurrentIndex(MainPage);
    m_pMainLayout->addWidget(m_pStackedWidget);
}

void NewMainWindowHandler::connectHub()
{
    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(hub, &BridgeConnector::signalAcceptSpaceKeyPressEvent, this,
            &NewMainWindowHandler::slot_acceptSpaceKeyPressEvent);
    // The answer goes back through the reference, so the asker has the rectangle as soon as its
    // emit returns.
    connect(hub, &BridgeConnector::signalGetMainWindowRect, this, [this](QRect &rect) { rect = geometry(); });
    // Some addresses come from web data: only web pages reach the browser.
    connect(hub, &BridgeConnector::signalOpenUrlInBrowser, this, [this](const QString &url) {
        const QUrl page(url);
        if (!page.isValid() || (page.scheme() != QLatin1String("https") && page.scheme() != QLatin1String("http"))) {
            qInfo() << "not opened in the browser, scheme:" << page.scheme();
            return;
        }
        // A notice without a browser sits over the window the link was in
        // (a pop-up of the studio's), not under it.
        QWidget *over = QApplication::activeWindow();
        if (over && over != window())
            DesktopOpener::openPage(page, over);
        else
            openPage(page);
    });
    connect(hub, &BridgeConnector::signalGetMainWindowHeight, this, &NewMainWindowHandler::slot_getMainHeight);
    connect(hub, &BridgeConnector::signalHidePopupDlgWhenStartRecordByHotkey, this, &QWidget::activateWindow);
    // Setting the same size would send no resize event. One pixel less, such as 727 for 728, sends
    // one, and the pages are laid out again.
    connect(hub, &BridgeConnector::signalNotifyRefreshMainUI, this, [this] { resize(width(), height() - 1); });
    connect(hub, &BridgeConnector::signalViewOrientationChangedToResizeMainWid, this,
            [this](bool bPortrait) { resize(bPortrait ? kPortraitSize : kDefaultSize); });

    msgTransManager *relay = msgTransManager::getInstance();
    // Each source hands in its own flag, so a refresh asked for by one does not hold back the
    // other.
    connect(relay, &msgTransManager::signal_startRefreshAccessTokenLogic, this, [this] {
        forwardTokenRefresh(s_bRefreshTokenPending, "HHHHH --- msgTransManager::signal_startRefreshAccessTokenLogic");
    });
    connect(relay, &msgTransManager::signal_jsNotifyTokenInvalid, this,
            [this] { forwardTokenRefresh(s_bTokenInvalidPending, "AAAAA---signal_jsNotifyTokenInvalid"); });
}

// Each source asks for at most one refresh in any two seconds.
void NewMainWindowHandler::forwardTokenRefresh(bool &pending, const char *logLine)
{
    // A request inside the pause is dropped, not put off. With the first at 0 ms, one at 1500 ms
    // does nothing and one at 2100 ms is forwarded again.
    if (pending)
        return;
    qInfo() << logLine;
    pending = true;
    // The lambda keeps a reference past the end of this function, which works because both callers
    // pass static members; a local flag would be gone by then. With this as context the timer is
    // dropped when the window dies.
    QTimer::singleShot(kTokenDebounceMs, this, [&pending] { pending = false; });
    emit BridgeConnector::getInstance()->signalRefreshAccessTokenWithTokenExpired();
}

void NewMainWindowHandler::createSysTray()
{
    const QIcon icon(QStringLiteral(":/resources/titleicon.png"));
    m_pSystemTray = new SystemTray(this);
    m_pSystemTray->setIcon(icon);
    m_pSystemTray->setToolTip(QStringLiteral("Ocuvi"));

    m_pShowAction = new QAction(tr("Show Ocuvi"), this);
    connect(m_pShowAction, &QAction::triggered, this, &NewMainWindowHandler::slotShowTheSoftware);
    m_pQuitAction = new QAction(tr("Quit Ocuvi"), this);
    // Goes to the studio page's exit routine and not to close(), because closeEvent() refuses the
    // close and, where there is a tray, only hides the window.
    connect(m_pQuitAction, &QAction::triggered, m_pMainHandleUI, &MainHandleUI::slot_exitExec);
    connect(m_pSystemTray, &SystemTray::activated, this, &NewMainWindowHandler::trayiconActivated);

    m_pTrayMenu = new QMenu(this);
    // The flags are set before winId() is read below: changing them later can recreate the native
    // window under another id, and the registered one would no longer match.
    m_pTrayMenu->setWindowFlags(m_pTrayMenu->windowFlags() | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    // Without this the corners outside the style sheet's rounded border would be filled in.
    m_pTrayMenu->setAttribute(Qt::WA_TranslucentBackground);
    // The menu is kept out of screen recordings.
    msgTransManager::getInstance()->addWinIdBeforeExec(m_pTrayMenu->window()->winId());
    m_pTrayMenu->addAction(m_pShowAction);
    m_pTrayMenu->addAction(m_pQuitAction);
    m_pTrayMenu->setStyleSheet(QLatin1String(kTrayMenuStyle));

    m_pSystemTray->setContextMenu(m_pTrayMenu);
    m_pSystemTray->show();
}

void NewMainWindowHandler::setFirstRunningState(bool bFirstRun)
{
    if (m_pMainHandleUI)
        m_pMainHandleUI->setRunningState(bFirstRun);
}

void NewMainWindowHandler::setDrawCursorForScreenShare(bool bDraw)
{
    CSSCaptureType::setDrawCursorForScreenShare(bDraw);
}

// True also while the paused-recording tip is up after a return from the clip page, when the
// studio page itself may report no running recording.
bool NewMainWindowHandler::getRecordingState() const
{
    const bool recording = m_pMainHandleUI && m_pMainHandleUI->getRecordingState();
    return recording || m_bShowTipRecording;
}

bool NewMainWindowHandler::getJudgeRecordState() const
{
    return m_pMainHandleUI && m_pMainHandleUI->isRecordStarting();
}

void NewMainWindowHandler::notifyMacShouldSleepOrWake(bool bSleep)
{
    qInfo() << "AAAAA--notifyMacShouldSleepOrWake:" << bSleep;
    emit BridgeConnector::getInstance()->signalNotifyMacToSleepOrWake(bSleep);
}

void NewMainWindowHandler::showTipRecordingWid()
{
    if (m_pMainHandleUI)
        m_pMainHandleUI->showRecordPausedTip(true);
}

// Opens the clip page, but only when no recording is running. The pieces are loaded before the
// slide starts, because the slide shows a picture of the clip page taken at that moment.
void NewMainWindowHandler::swichToRecordClipVideoUI()
{
    if (!m_pMainHandleUI || m_pMainHandleUI->getRecordingState())
        return;
    // Whatever paused the pieces (the title bar's switch after the recorder
    // paused by itself, too), every one of them is on the page.
    if (m_pRecordClipUI)
        m_pRecordClipUI->loadRecordedPieces(recordVideoManager::getInstance()->getVideoFileList());
    m_pMainHandleUI->prepareForClipPage();
    // The switch page goes on show before the pictures are taken; from here until the animation
    // ends the user sees only pictures, not the live pages.
    m_pStackedWidget->setCurrentIndex(SwitchPage);
    startPageSlide(ClipPage);
}

// Leaves the clip page. With the argument true the recording is only folded away: the tip shows,
// the scene's media plays on and getRecordingState() keeps answering true. With false the tip goes
// and the flag is cleared.
void NewMainWindowHandler::returnToMainHandlePage(bool bShowTipRecording)
{
    if (m_pMainHandleUI)
        m_pMainHandleUI->showRecordPausedTip(bShowTipRecording);
    // Folded away, the recording stays paused while the scene plays on.
    if (m_pMainHandleUI && bShowTipRecording)
        m_pMainHandleUI->resumeSceneMedia();
    if (m_pMainHandleUI && m_pRecordClipUI && m_pAnimateSwitchWid) {
        m_pStackedWidget->setCurrentIndex(SwitchPage);
        startPageSlide(MainPage);
    }
    m_bShowTipRecording = bShowTipRecording;
}

// Takes a picture of both pages at the size of the stack and hands them to the animation before
// starting it. The page not on show is drawn at the size it last had, which is why resizeEvent()
// keeps it in step.
void NewMainWindowHandler::startPageSlide(int iTargetIndex)
{
    if (!m_pMainHandleUI || !m_pRecordClipUI || !m_pAnimateSwitchWid)
        return;
    const QSize size = m_pStackedWidget->size();
    QPixmap mainPicture(size);
    // The studio page fills its own picture, while the clip page is simply rendered as a widget.
    m_pMainHandleUI->grabPagePixmap(&mainPicture);
    QPixmap clipPicture(size);
    m_pRecordClipUI->render(&clipPicture, QPoint(0, 0), QRegion(), kPageRenderFlags);
    m_pAnimateSwitchWid->setSwitchPixmaps(mainPicture, clipPicture);
    m_pAnimateSwitchWid->startSwitchAnimation(iTargetIndex);
}

void NewMainWindowHandler::slot_toMinimize()
{
    // Adding the flag to the present state keeps a maximised window marked as such, so it comes
    // back maximised.
    setWindowState(windowState() | Qt::WindowMinimized);
    if (m_pMainHandleUI)
        m_pMainHandleUI->setSettingsDialogVisible(false);
}

// With a system frame the window manager does the work. A frameless window is enlarged by hand,
// and slot_toRestoreSize() has to undo each step taken here.
void NewMainWindowHandler::slot_toMaxmize()
{
    if (!isFrameless()) {
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    m_pMainLayout->setContentsMargins(0, 0, 0, 0);
    // Set before the window changes size, because resizeEvent() reads it to work out the drag band
    // and the page size.
    m_bIsMaximized = true;
    m_pScreenFit->setMaximized(true);
    // Has to be read before the resize below. Only its size is used on restoring, since rect()
    // starts at 0,0 and holds no position.
    m_rectBeforeMax = rect();
    const QScreen *current = screen();
    const QRect available = current->availableGeometry();
    // Nothing reserves room on the screen: a full-screen window fills it.
    if (available == current->geometry()) {
        showFullScreen();
    } else {
        // On a 1920 x 1080 screen with a 40 pixel panel at the top, the window becomes 1920 x 1040
        // at 0,40 and leaves the panel uncovered.
        resize(available.size());
        move(available.topLeft());
    }
    // A maximised window can be neither dragged nor resized at its edges until it is restored.
    setWidgetResizable(false);
    setRectOfCanResize(false, 0, false);
    setCanMove(false);
}

void NewMainWindowHandler::slot_toRestoreSize()
{
    if (!isFrameless()) {
        showNormal();
        return;
    }
    // Cleared before showNormal(), so that the resize events which follow count the 5 pixel
    // margins again.
    m_bIsMaximized = false;
    m_pScreenFit->setMaximized(false);
    m_pMainLayout->setContentsMargins(kFramelessMargin, kFramelessMargin, kFramelessMargin, kFramelessMargin);
    setAttribute(Qt::WA_TranslucentBackground);
    showNormal();
    setCanMove(true);
    setWidgetResizable(true);
    setRectOfCanResize(false, kResizeBorder, false);
    // Comes last: showNormal() has to end the full-screen state before the remembered size can
    // take hold.
    restoreToSize(m_rectBeforeMax.size(), screen()->availableGeometry());
}

// With a tray the window does not end the program: it goes there. Without
// one nothing would bring it back: the program quits, asking first what the
// quit would lose.
void NewMainWindowHandler::slot_toQuitWindow()
{
    if (m_pMainHandleUI)
        m_pMainHandleUI->closeSettingsDialog();
    if (!m_pSystemTray->isAvailable()) {
        quitWithoutTray();
        return;
    }
    hide();
    SettingsDataManager *settings = SettingsDataManager::Instance();
    // The hint about the tray appears once; the setting is switched off after the bubble has been
    // shown.
    if (!settings->isNeedShowTrayTip())
        return;

    // No parent: the main window has just been hidden, and a plain child widget of it would not be
    // seen.
    auto *bubble = new tipMessageWidget(nullptr);
    bubble->setText(tr("Ocuvi is still running, right click here to quit."));
    bubble->setFixedWidth(200);
    bubble->setMinimumHeight(60);
    bubble->setMaximumHeight(80);
    bubble->adjustSize();
    bubble->placeOverTray(m_pSystemTray ? m_pSystemTray->geometry() : QRect());
    bubble->show();
    settings->setNeedShowTrayTip(false);
}

void NewMainWindowHandler::slot_forceExitWhenUpdate()
{
    if (!m_pMainHandleUI)
        return;
    // The restart flag is cleared before the exit starts, so the exit routine runs with it off.
    m_pMainHandleUI->setRestartAfterExit(false);
    m_pMainHandleUI->slot_exitExec();
}

void NewMainWindowHandler::endOnTermination()
{
    if (m_pMainHandleUI)
        m_pMainHandleUI->endOnTermination();
}

void NewMainWindowHandler::slotLogOut(bool bIsChangeLanguage)
{
    if (m_pMainHandleUI)
        m_pMainHandleUI->slotLogOut(bIsChangeLanguage, false);
}

void NewMainWindowHandler::slotWebSchemeLogin(QString strWebScheme)
{
    // Whatever the address asks for, the window is brought up first; an address of the ShowOnly
    // kind needs nothing more.
    slotShowTheSoftware();
    if (!m_pMainHandleUI)
        return;
    const WebSchemeAddress address = WebSchemeAddress::parse(strWebScheme);
    switch (address.request()) {
    case WebSchemeAddress::LiveAuthorization:
        // Only a trigger: the live module confirms with the web service.
        m_pMainHandleUI->checkIsCurrentLiveAuthOperationSuccess(address.openId(), address.isSuccess());
        break;
    case WebSchemeAddress::WebLaunchToken:
        // Writes the label alone; the token stays out of the log.
        qInfo() << "scheme login token is:";
        m_pMainHandleUI->setWebLaunchUrl(strWebScheme);
        m_pMainHandleUI->checkWebLaunchTokenAuthor(address.token());
        break;
    case WebSchemeAddress::ShowOnly:
        break;
    }
}

void NewMainWindowHandler::slotShowTheSoftware()
{
    // Only the minimised flag is removed, so a maximised window returns maximised. A window hidden
    // to the tray is brought back by show() below, which the state change alone would not do.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    activateWindow();
    show();
    raise();
    // A window active already hears nothing of its raise: its dialogs follow.
    DialogStacking::raiseOver(this);
}

void NewMainWindowHandler::slotShowMacIconWhenModeChanged(bool bIsDarkThemeOnMac)
{
    qInfo() << "-- bIsDarkTheme =" << bIsDarkThemeOnMac;
}

void NewMainWindowHandler::trayiconActivated(QSystemTrayIcon::ActivationReason reason)
{
    // Single and double clicks both bring the window up; a middle click or an unknown reason does
    // nothing.
    switch (reason) {
    case QSystemTrayIcon::Context:
        m_pTrayMenu->exec(QCursor::pos());
        break;
    case QSystemTrayIcon::DoubleClick:
    case QSystemTrayIcon::Trigger:
        slotShowTheSoftware();
        break;
    default:
        break;
    }
}

void NewMainWindowHandler::slotHelp()
{
    const QString address = VyoUtils::genLumetraUrl(LUMETRA_URL_HELP);
    // Without a configured address there is nothing to open, so the call ends with a warning in
    // the log.
    if (address.isEmpty()) {
        qWarning() << "NewMainWindowHandler::slotHelp: no help address configured";
        return;
    }
    openPage(QUrl(address));
}

void NewMainWindowHandler::slot_doubleClickTitlebar()
{
    // Zooming belongs to the studio page's title bar, so a double click during the slide or on the
    // clip page is ignored.
    if (m_pMainHandleUI && m_pStackedWidget->currentIndex() == MainPage)
        m_pMainHandleUI->clickTitleBarZoom();
}

void NewMainWindowHandler::slot_getMainHeight(int &iHeight)
{
    // The height without the border: 728 gives 728 - 2 * 5 = 718 in a frameless window. With a
    // system frame, or maximised, there is no margin to take off.
    const bool shadowed = isFrameless() && !m_bIsMaximized;
    iHeight = shadowed ? height() - 2 * kFramelessMargin : height();
}

void NewMainWindowHandler::handleWindowMessage(quint32 message)
{
    if (message == kShowAndRaiseMessage)
        slotShowTheSoftware();
}

bool NewMainWindowHandler::event(QEvent *event)
{
    // A press on the system's title bar or frame does not arrive as an ordinary mouse press, so
    // open pop-ups learn of it from here.
    if (event->type() == QEvent::NonClientAreaMouseButtonPress) {
        BridgeConnector *hub = BridgeConnector::getInstance();
        emit hub->signalNonClientAreaPressed();
        emit hub->signalHidePopupDialog();
    }
    return MainUIBaseWidget::event(event);
}

void NewMainWindowHandler::mouseDoubleClickEvent(QMouseEvent *event)
{
    MainUIBaseWidget::mouseDoubleClickEvent(event);
    qInfo() << "AAAAA---mouseDoubleClickEvent";
}

void NewMainWindowHandler::paintEvent(QPaintEvent *event)
{
    if (isFrameless()) {
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        if (m_bIsMaximized) {
            painter.fillRect(QRect(0, 0, width(), height()), QColor(QStringLiteral("#F5F7FA")));
        } else {
            // The stretched picture is kept and built again only when the window's size differs
            // from it, so ordinary repaints just draw it. Maximised, the margins are 0 and a flat
            // colour is enough.
            if (m_bkPixmap.size() != size()) {
                qInfo() << "mainWidow call NinePatch";
                m_bkPixmap = QPixmap::fromImage(totalcommon::NinePatch(QLatin1String(kBackgroundPicture),
                                                                       kFramelessMargin, kFramelessMargin,
                                                                       kFramelessMargin, kFramelessMargin,
                                                                       width(), height()));
            }
            painter.drawPixmap(rect(), m_bkPixmap);
        }
    }
    MainUIBaseWidget::paintEvent(event);
}

void NewMainWindowHandler::moveEvent(QMoveEvent *event)
{
    // Pop-ups are windows of their own and do not move along, so they are told to go when the main
    // window moves.
    emit BridgeConnector::getInstance()->signalHidePopupDialog();
    QWidget::moveEvent(event);
}

// Keeps three things in step with the window: the band it can be dragged by, the pages the stack
// does not lay out, and the pop-ups, which are asked to hide.
void NewMainWindowHandler::resizeEvent(QResizeEvent *event)
{
    // A native window may report a size before the pages exist.
    if (!m_pStackedWidget) {
        QWidget::resizeEvent(event);
        return;
    }
    BridgeConnector *hub = BridgeConnector::getInstance();
    emit hub->signalHidePopupDialog();
    QSize pageSize = event->size();
    if (isFrameless()) {
        const int width = event->size().width();
        // At 1152 x 728 with the border the band is 1142 x 40 pixels starting at 5,5; maximised it
        // spans the full width from 0,0.
        setRectOfCanDrag(m_bIsMaximized ? QRect(0, 0, width, kTitleBandHeight)
                                        : QRect(kFramelessMargin, kFramelessMargin, width - 2 * kFramelessMargin,
                                                kTitleBandHeight));
        // The pages lie inside the margins: 1152 x 728 leaves them 1142 x 718. When maximised they
        // get the whole window.
        if (!m_bIsMaximized)
            pageSize -= QSize(2 * kFramelessMargin, 2 * kFramelessMargin);
        emit hub->signalResizeWindow();
    }
    QWidget::resizeEvent(event);
    qInfo() << "AAAAA---NewMainWindowHandler::resizeEvent:" << pageSize;
    // The stack lays out the page on show; the hidden one follows by hand so
    // its picture for the next slide has the right size.
    if (m_pStackedWidget->currentIndex() == MainPage)
        m_pRecordClipUI->resize(pageSize);
    else if (m_pStackedWidget->currentIndex() == ClipPage)
        m_pMainHandleUI->resize(pageSize);
    // Resized by hand as well, since it is hidden nearly all the time and has to fit when the next
    // slide starts.
    m_pAnimateSwitchWid->resize(pageSize);
}

// A close request from the system hides the window to the tray, or quits
// where there is none.
void NewMainWindowHandler::closeEvent(QCloseEvent *event)
{
    // The close is refused in every case, so Qt never closes the window itself: either it is
    // hidden or the studio page's exit routine takes over.
    event->ignore();
    if (!m_pSystemTray->isAvailable()) {
        quitWithoutTray();
        return;
    }
    hide();
}

// Shared by the title bar's close button and closeEvent(). The restart flag is cleared before the
// exit starts, as for an update.
void NewMainWindowHandler::quitWithoutTray()
{
    qInfo() << "no system tray: the window's close quits Ocuvi";
    if (!m_pMainHandleUI)
        return;
    m_pMainHandleUI->setRestartAfterExit(false);
    m_pMainHandleUI->slot_exitExec();
}

// Does the start-up work that waits for a visible window, such as loading the current scene, on
// the first show only. Later shows, for instance from the tray, just have their placement checked.
void NewMainWindowHandler::showEvent(QShowEvent *event)
{
    if (m_pMainHandleUI)
        m_pMainHandleUI->setSettingsDialogVisible(true);
    MainUIBaseWidget::showEvent(event);
    if (!m_bIsFirstShow) {
        m_pScreenFit->placeOnLaterShow();
        return;
    }
    // The first placement is the main program's.
    m_bIsFirstShow = false;
    // Gives the screen fit its starting screen, the one the window was first placed on.
    m_pScreenFit->setCurrentScreen(VyoUtils::screen(this));
    if (SettingsDataManager::Instance()->getV3DSupportState())
        V3DInfoManager::getInstance()->init();
    if (m_pMainHandleUI)
        m_pMainHandleUI->loadCurrentSceneToShow();
    m_pStackedWidget->setCurrentIndex(MainPage);
    UploadManager::getInstance()->initUploadTasks();
}

// While the main window is active and no line edit is typed into (and the
// drawing board does not hold the keyboard), every key press is the
// studio's: it is taken from the focused widget and becomes an action of the
// page on show or a signal of the hub.
bool NewMainWindowHandler::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Returning true stops the key before the focused widget sees it; a key that is not the
    // studio's continues to the base class like any other event.
    if (type == QEvent::KeyPress && routeStudioKey(static_cast<QKeyEvent *>(event)))
        return true;
    // The filter sees every widget of the program being shown, so placement needs no call from the
    // windows themselves.
    if (type == QEvent::Show && watched->isWidgetType())
        TopLevelPlacement::placeOnShow(static_cast<QWidget *>(watched), this);
    // Shows and hides are only observed here and still go on to their widget.
    if (type == QEvent::Show || type == QEvent::Hide)
        trackPopWindow(watched, type == QEvent::Show);
    return MainUIBaseWidget::eventFilter(watched, event);
}

void NewMainWindowHandler::trackPopWindow(QObject *watched, bool shown)
{
    QWidget *widget = qobject_cast<QWidget *>(watched);
    // Dialogs, tool windows, tooltips and pop-ups all carry the Qt::Window bit, so this lets every
    // kind of separate window through and stops ordinary child widgets and the main window itself.
    if (!widget || widget == this || !(widget->windowFlags() & (Qt::Window | Qt::Popup)))
        return;
    // A window deleted since leaves a null pointer behind, which is dropped here. Removing the
    // widget before adding it keeps it in the list once at most, even if it is shown twice without
    // a hide between.
    m_listPopWindows.removeAll(QPointer<QWidget>());
    m_listPopWindows.removeAll(widget);
    if (shown)
        m_listPopWindows.append(widget);
    notifyAppPopWindowState();
}

void NewMainWindowHandler::notifyAppPopWindowState()
{
    // Cleared again so that the answer also holds when this is called on its own, after a listed
    // window has been deleted.
    m_listPopWindows.removeAll(QPointer<QWidget>());
    BridgeConnector::getInstance()->setAppPopWindowShown(!m_listPopWindows.isEmpty());
}

// Decides whether a key press is the studio's and carries it out. False leaves the key with the
// focused widget; true means it has been used up, even when the route holds no action for it.
bool NewMainWindowHandler::routeStudioKey(QKeyEvent *event)
{
    // Asked before anything else, so text typed on the drawing board never triggers a shortcut.
    if (m_pMainHandleUI && m_pMainHandleUI->isPainterEditing()) {
        noteKeysElsewhere(KeysElsewhere::PainterEditing);
        return false;
    }
    // An open menu or list pop-up counts as another window: its keys stay its own.
    const bool active = isActiveWindow() && !QApplication::activePopupWidget();
    if (!active || BridgeConnector::getInstance()->isFocusInLineEdit()) {
        noteKeysElsewhere(active ? KeysElsewhere::ControlEditing : KeysElsewhere::WindowNotActive);
        return false;
    }
    const int page = m_pStackedWidget ? m_pStackedWidget->currentIndex() : MainPage;
    // Every key taken on the studio page first closes its pop-ups, whether or not an action
    // follows.
    if (page == MainPage && m_pMainHandleUI)
        m_pMainHandleUI->closePopupsOnKeyPress();
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // The return of the keys is logged only if they had been elsewhere, the counterpart of
    // noteKeysElsewhere().
    if (m_keysElsewhere != KeysElsewhere::No)
        qInfo("ocuvi takes the keys again");
    m_keysElsewhere = KeysElsewhere::No;
    // One lookup gives the action for both pages, and the page on show picks its own. Adding a
    // local file is tied to no page and is sent before either.
    const StudioKeyRouter::Route route = StudioKeyRouter::routeFor(key, modifiers);
    StudioKeyRouter::writeLog(route.log, key, modifiers);
    BridgeConnector *hub = BridgeConnector::getInstance();
    if (route.addLocalFile)
        emit hub->signalAddLocalFileToCurrentChannel();
    if (page == MainPage)
        StudioKeyRouter::applyMain(route.main, m_pMainHandleUI, key, modifiers);
    else if (page == ClipPage && m_pRecordClipUI)
        ClipKeyRouter::apply(route.clip, m_pRecordClipUI);
    // On the clip page only keys marked in the route are reported to the hub; on the other pages
    // every taken key is. During a slide a key therefore starts no page action but is still
    // reported.
    if (page != ClipPage || route.clipCountsAsAppKey)
        emit hub->signalAppKeyPressed();
    event->accept();
    return true;
}

// Where the keys go is logged once a change, not once a key: a dialog being
// typed into would otherwise write a line for every key.
void NewMainWindowHandler::noteKeysElsewhere(KeysElsewhere where)
{
    // Ten keys typed into one dialog give a single line; the next comes when the place changes or
    // the studio takes the keys back.
    if (where == m_keysElsewhere)
        return;
    m_keysElsewhere = where;
    switch (where) {
    case KeysElsewhere::PainterEditing:
        qInfo("painter text editing");
        break;
    case KeysElsewhere::ControlEditing:
        qInfo("ocuvi has control editing");
        break;
    case KeysElsewhere::WindowNotActive:
        qInfo("ocuvi window not active");
        break;
    case KeysElsewhere::No:
        break;
    }
}

void NewMainWindowHandler::slot_windowMoveFinished()
{
    m_pScreenFit->windowMoveFinished();
}

void NewMainWindowHandler::slot_acceptSpaceKeyPressEvent()
{
    // The hub's way for a space press that does not pass through routeStudioKey(). The page on
    // show answers it, and during a slide nobody does.
    const int page = m_pStackedWidget->currentIndex();
    if (page == MainPage && m_pMainHandleUI)
        m_pMainHandleUI->onSpaceKeyPressed();
    else if (page == ClipPage && m_pRecordClipUI)
        m_pRecordClipUI->responseSpaceHotkey();
}

void NewMainWindowHandler::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange) {
        // The event only says that the state has changed; the new state is already in
        // windowState().
        const Qt::WindowStates state = windowState();
        // Lets pop-ups that belong to the window, such as MoreOperationWindow, close along with
        // it.
        if (state & Qt::WindowMinimized)
            emit BridgeConnector::getInstance()->signalMainWindowMinisized();
        // Full screen counts as maximised for the title bar, because slot_toMaxmize() uses it
        // where nothing reserves room on the screen.
        if (m_pMainHandleUI)
            m_pMainHandleUI->setTitleBarMaximized(state.testFlag(Qt::WindowMaximized)
                                                  || state.testFlag(Qt::WindowFullScreen));
    } else if (event->type() == QEvent::ActivationChange) {
        // Tells the recorder whenever this window gains or loses the focus, with the state after
        // the change.
        recordVideoManager::getInstance()->updateCaptureMouseFocus(isActiveWindow());
    }
    QWidget::changeEvent(event);
}
