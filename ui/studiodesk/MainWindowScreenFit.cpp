/*
 * Keeps a window within its screen when displays are added, removed or change geometry, and when
 * it is shown or moved to another screen. Display events pass through handleDisplayChange, which
 * filters them and schedules refit; refit adjusts the window and then schedules the restart offer.
 * The show and move paths work at once and share m_currentScreen, the screen last recorded for the
 * window.
 */
#include "MainWindowScreenFit.h"

#include "studiodesk/BridgeConnector.h"
#include "VyoConfirmDialog.h"
#include "VyoUtils.h"

#include <QDebug>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

// fitsIn takes this constant by reference, which needs an out-of-class definition before C++17;
// later standards still accept it.
constexpr QSize MainWindowScreenFit::DefaultSize;

// The window is the QObject parent, so it deletes this object along with itself. Screens already
// present are watched here, later ones as they are added.
MainWindowScreenFit::MainWindowScreenFit(QWidget *window) : QObject(window), m_window(window)
{
    for (QScreen *screen : QGuiApplication::screens())
        watchScreen(screen);
    connect(qApp, &QGuiApplication::screenAdded, this, [this](QScreen *screen) {
        watchScreen(screen);
        handleDisplayChange(screen->geometry().width(), screen->geometry().height());
    });
    connect(qApp, &QGuiApplication::screenRemoved, this, [this](QScreen *screen) {
        const QScreen *left = QGuiApplication::primaryScreen();
        // The primary screen stands in for the one that went away, unless there is none or it is
        // still the one being removed.
        if (left && left != screen)
            handleDisplayChange(left->geometry().width(), left->geometry().height());
    });
}

void MainWindowScreenFit::watchScreen(QScreen *screen)
{
    connect(screen, &QScreen::geometryChanged, this,
            [this](const QRect &geometry) { handleDisplayChange(geometry.width(), geometry.height()); });
}

// Each side is cut on its own to 2 pixels under the space: 1450x910 in 1366x1000 becomes 1364x910.
// A window that fits goes to DefaultSize if that fits too, which lets an earlier shrink be undone;
// a maximized one keeps its size.
QSize MainWindowScreenFit::refitSize(const QSize &window, const QSize &available, bool maximized)
{
    if (!fitsIn(window, available)) {
        QSize size = window;
        if (available.width() < window.width())
            size.setWidth(available.width() - 2);
        if (available.height() < window.height())
            size.setHeight(available.height() - 2);
        return size;
    }
    if (fitsIn(DefaultSize, available) && window != DefaultSize && !maximized)
        return DefaultSize;
    return window;
}

bool MainWindowScreenFit::fitsIn(const QSize &size, const QSize &available)
{
    return available.width() >= size.width() && available.height() >= size.height();
}

// Ratios are compared as text with six significant digits, so 1.25 reads "1.25" and smaller
// differences are ignored.
QString MainWindowScreenFit::ratioText(const QScreen *screen)
{
    return screen ? QString::number(screen->devicePixelRatio(), 'g', 6) : QString();
}

void MainWindowScreenFit::placeOnLaterShow()
{
    // Recorded before the early return below, because windowMoveFinished compares against it to
    // notice a change of screen.
    m_currentScreen = VyoUtils::screen(m_window);
    const QPoint topLeft = m_window->geometry().topLeft();
    QScreen *corner = VyoUtils::screen(topLeft);
    qInfo() << "AAAAA---NewMainWindowHandler::showEvent--rect:" << m_window->geometry()
            << "--m_pCurPosScreen-ratio:" << ratioText(m_currentScreen) << "--pCurScreen-ratio:" << ratioText(corner)
            << "--m_pCurPosScreen:" << (m_currentScreen ? m_currentScreen->geometry() : QRect())
            << "--pCurScreen:" << (corner ? corner->geometry() : QRect());
    if (!corner)
        return;
    const QSize size = m_window->size();
    const QSize available = corner->availableSize();
    if (available.width() < size.width() || available.height() < size.height()) {
        // Takes the smaller value per side, without the 2 pixel margin of refitSize: 1450x910 in
        // 1366x1000 becomes 1366x910.
        const QSize fitted = size.boundedTo(available);
        m_window->resize(fitted);
        qInfo() << "AAAAA---NewMainWindowHandler::showEvent--resize-----newmainwindow:" << fitted;
        m_window->move(topLeft.x() + (available.width() - fitted.width()) / 2,
                       topLeft.y() + (available.height() - fitted.height()) / 2);
    }
    // The detour over the window's own screen makes the platform apply its scale.
    if (m_currentScreen && corner != m_currentScreen && ratioText(corner) != ratioText(m_currentScreen)) {
        const QPoint detour = m_currentScreen->availableGeometry().topLeft();
        m_window->move(detour);
        m_window->move(topLeft);
        m_window->update();
        qInfo() << "AAAAA---NewMainWindowHandler::showEvent--MOVE-----ptTemp:" << detour << "--ptLeft:" << topLeft;
    }
}

void MainWindowScreenFit::handleDisplayChange(int cx, int cy)
{
    qInfo() << "AAAAA---WM_DISPLAYCHANGE-cx:" << cx << "--cy:" << cy;
    if (m_window->isMinimized() || m_window->isHidden())
        return;
    // The flag is set before it is tested, so the 1024x768 report is itself dropped, as are those
    // that follow until the timer clears it.
    if (cx == 1024 && cy == 768) {
        m_ignoreDisplayChange = true;
        QTimer::singleShot(IgnoreMs, this, [this] { m_ignoreDisplayChange = false; });
    }
    if (m_ignoreDisplayChange)
        return;
    // An open prompt is told to exit first, since offerRestart does nothing while one exists.
    if (m_prompt)
        m_prompt->forceToExit();
    if (VyoUtils::screen(m_window))
        QTimer::singleShot(RefitDelayMs, this, &MainWindowScreenFit::refit);
}

void MainWindowScreenFit::refit()
{
    // Looked up afresh, as the screens may have changed during the delay.
    QScreen *own = VyoUtils::screen(m_window);
    QScreen *corner = VyoUtils::screen(m_window->geometry().topLeft());
    if (!own || !corner)
        return;
    const QSize old = m_window->size();
    const QSize available = corner->availableSize();
    qInfo() << "AAAAA---handleDisplayChangeMsg--oldSize:" << old << "---curAvailSize:" << available
            << "--ratio:" << ratioText(own);
    const QSize size = refitSize(old, available, m_maximized);
    if (!fitsIn(old, available)) {
        m_window->resize(size);
        qInfo() << "AAAAA---handleDisplayChangeMsg--resize---1--newmainwindow:" << size;
    } else if (fitsIn(DefaultSize, available) && old != DefaultSize) {
        // Both sizes are equal here only for a maximized window, which is then left alone.
        if (size != old) {
            m_window->resize(size);
            qInfo() << "AAAAA---handleDisplayChangeMsg--resize---2-newmainwindow--1450,910";
        }
    } else {
        // A step aside and back lays the window out again.
        m_window->resize(old - QSize(1, 1));
        // Resizing straight to the current size would have no effect, hence the one pixel change
        // before it.
        m_window->resize(old);
        qInfo() << "AAAAA---handleDisplayChangeMsg--resize--3-newmainwindow--" << old;
    }
    if (corner != own && ratioText(corner) != ratioText(own))
        m_window->move(own->availableGeometry().topLeft() + QPoint(1, 1));
    m_window->update();
    // Reached from all three branches, so the offer also follows a change that left the size as it
    // was.
    QTimer::singleShot(PromptDelayMs, this, &MainWindowScreenFit::offerRestart);
}

void MainWindowScreenFit::offerRestart()
{
    if (m_prompt)
        return;
    auto *prompt = new VyoConfirmDialog(m_window, tr("Notice"),
                                        tr("Your screen resolution has changed, restart Ocuvi for a better display."),
                                        VyoConfirmDialog::CautiousConfirmAndCancel, true, tr("Restart"), tr("Cancel"),
                                        true, QSize(420, 210), false);
    m_prompt = prompt;
    const QRect g = m_window->geometry();
    // Puts the dialog's corner 200 left of and 100 above the window's centre: a 1450x910 window at
    // (100, 50) gives (625, 405).
    prompt->move(g.left() + g.width() / 2 - 200, g.top() + g.height() / 2 - 100);
    qInfo() << "AAAAA---handleDisplayChangeMsg--VyoConfirmDialog:--rect" << prompt->geometry();
    prompt->setTopMost(true);
    // Deleted on close, exec() could not tell the buttons apart.
    const int result = prompt->exec();
    delete m_prompt.data();
    if (result == VyoConfirmDialog::ExecConfirm)
        emit restartAsked();
}

void MainWindowScreenFit::windowMoveFinished()
{
    QScreen *screen = VyoUtils::screen(m_window);
    if (!screen || screen == m_currentScreen)
        return;
    const QRect available = screen->availableGeometry();
    const QSize size = m_window->size();
    // A window exactly as large as the available area is taken to fill the screen and is aligned
    // to its corner.
    bool toCorner = size == available.size();
    if (!toCorner && !fitsIn(size, available.size())) {
        const QSize fitted = size.boundedTo(available.size());
        m_window->resize(fitted);
        // Only a window cut on both sides, or already equal on the other, moves to the corner.
        // From 1450x910, a 1280x800 area does this, while 1366x1000 gives 1366x910 and leaves the
        // position alone.
        toCorner = fitted == available.size();
    }
    if (toCorner)
        m_window->move(available.topLeft());
    emit BridgeConnector::getInstance()->signalMainWindowScreenChanged();
    // Further moves on this screen now return early and send no signal.
    m_currentScreen = screen;
}
