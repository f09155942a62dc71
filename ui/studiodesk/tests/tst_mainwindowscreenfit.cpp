/*
 * Checks how a window is kept to its screen by emitting the screen's geometry signal by hand, so
 * no real display mode has to change. The display tests show a window, attach the fit object to it
 * (the last one lets the studio's own window react by itself), emit the change and then let the
 * event loop run. While it runs, a polling helper presses buttons in the restart prompt, and the
 * tests read the window's size, signal spies and captured log lines. The drag test skips the
 * prompt and calls the move handler directly. The helper must exist before the change is emitted,
 * and the window must outlive it.
 */
#include "studiodesk/BridgeConnector.h"
#include "studiodesk/MainWindowScreenFit.h"
#include "studiodesk/NewMainWindowHandler.h"
#include "VyoConfirmDialog.h"

#include "MessageCapture.h"
#include "TestSuite.h"

#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {

QScreen *screenOf(QWidget &window)
{
    return window.screen();
}

// The size travels in the signal alone; the screen keeps its real geometry. A test can therefore
// announce 1024 x 768 on any machine, but code that asks the screen itself still gets the real
// area.
void changeDisplay(QWidget &window, const QSize &size)
{
    emit screenOf(window)->geometryChanged(QRect(QPoint(0, 0), size));
}

// Answers the restart prompts as they show, one step each: a button to
// press, or an empty step for another display change while the prompt is
// open. It polls from inside the prompt's own loop.
class PromptAnswerer : public QObject
{
public:
    // Polling starts at once and needs a running event loop, which the QTRY waits of the tests or
    // the prompt's own loop provide. The window is kept as a plain pointer.
    PromptAnswerer(QWidget *window, const QStringList &steps) : m_window(window), m_steps(steps)
    {
        m_poll.setInterval(20);
        connect(&m_poll, &QTimer::timeout, this, [this] { answer(); });
        m_poll.start();
    }

    int answered = 0;
    QStringList texts;

private:
    void answer()
    {
        VyoConfirmDialog *prompt = m_window->findChild<VyoConfirmDialog *>();
        // A prompt is answered once: the one handled last is skipped even while it is still
        // visible. Because m_last is a QPointer it turns null when that dialog is deleted, so a
        // new dialog at the same address still counts as new. Once the steps are used up, further
        // prompts stay open.
        if (!prompt || !prompt->isVisible() || prompt == m_last || answered == m_steps.size())
            return;
        // Noted before the step acts, because the step may leave this prompt open for further
        // ticks of the timer.
        m_last = prompt;
        texts = QStringList{prompt->windowTitle(), prompt->findChild<QPushButton *>(QStringLiteral("confirmButton"))->text()};
        // The count goes up before the button is pressed, so a test that sees it rise may still
        // have to wait for the effect of the click.
        const QString step = m_steps.at(answered++);
        if (step.isEmpty())
            changeDisplay(*m_window, screenOf(*m_window)->geometry().size());
        else
            prompt->findChild<QPushButton *>(step)->click();
    }

    QWidget *m_window;
    const QStringList m_steps;
    QPointer<VyoConfirmDialog> m_last;
    QTimer m_poll;
};

} // namespace

// The main window stays inside one screen's available area after display
// changes and drags; a display change offers a restart.
class TestMainWindowScreenFit : public QObject
{
    Q_OBJECT

private slots:
    void refitSize_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QSize>("available");
        QTest::addColumn<bool>("maximized");
        QTest::addColumn<QSize>("fitted");

        // A side larger than the available one becomes the available length less 2: 1300 exceeds
        // 1280 and gives 1278, 800 exceeds 720 and gives 718.
        QTest::newRow("too large both ways") << QSize(1300, 800) << QSize(1280, 720) << false << QSize(1278, 718);
        // The default of 1152 x 728 would fit here, yet the height stays 700: a window that has to
        // shrink in one direction is not grown in the other.
        QTest::newRow("too wide only") << QSize(1300, 700) << QSize(1280, 1040) << false << QSize(1278, 700);
        QTest::newRow("too large, maximised") << QSize(1300, 800) << QSize(1280, 720) << true << QSize(1278, 718);
        // Growth needs a window that is not maximised and room for 1152 x 728 in both directions.
        // The row for no room has 1100 x 720 available, too little both ways, so 1000 x 700 stays.
        QTest::newRow("small grows to the default") << QSize(1000, 700) << QSize(1920, 1080) << false
                                                    << QSize(1152, 728);
        QTest::newRow("maximised keeps its size") << QSize(1000, 700) << QSize(1920, 1080) << true << QSize(1000, 700);
        QTest::newRow("no room for the default") << QSize(1000, 700) << QSize(1100, 720) << false << QSize(1000, 700);
        QTest::newRow("exactly the default") << QSize(1152, 728) << QSize(1920, 1080) << false << QSize(1152, 728);
        // Equal is not too large, so the 2 pixels are not taken off.
        QTest::newRow("exactly the available size") << QSize(1280, 720) << QSize(1280, 720) << false
                                                    << QSize(1280, 720);
    }
    void refitSize()
    {
        QFETCH(QSize, window);
        QFETCH(QSize, available);
        QFETCH(bool, maximized);
        QFETCH(QSize, fitted);
        QCOMPARE(MainWindowScreenFit::refitSize(window, available, maximized), fitted);
    }

    // The re-fit comes, then the prompt; only "Restart" asks for the restart.
    void displayChangeRefitsAndOffersRestart_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("restarts");
        QTest::newRow("restart") << QStringLiteral("confirmButton") << 1;
        QTest::newRow("cancel") << QStringLiteral("cancelButton") << 0;
    }
    void displayChangeRefitsAndOffersRestart()
    {
        QFETCH(QString, button);
        QFETCH(int, restarts);
        QWidget window;
        // Smaller than the default, so the re-fit shows as growth. The screen running the test
        // needs room for the default size.
        window.resize(1000, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *fit = new MainWindowScreenFit(&window);
        QSignalSpy restart(fit, &MainWindowScreenFit::restartAsked);
        MessageCapture log;
        PromptAnswerer answerer(&window, {button});

        changeDisplay(window, screenOf(window)->geometry().size());
        QTRY_COMPARE(answerer.answered, 1);
        // Compared without waiting: the prompt opens after the re-fit, so an answered prompt means
        // the size is already set.
        QCOMPARE(window.size(), MainWindowScreenFit::DefaultSize);
        QCOMPARE(answerer.texts, QStringList({QStringLiteral("Notice"), QStringLiteral("Restart")}));
        QTRY_COMPARE(restart.count(), restarts);
        QCOMPARE(log.count(QStringLiteral("AAAAA---handleDisplayChangeMsg--resize---2-newmainwindow--1450,910")), 1);
    }

    // A new change closes the open prompt; one prompt at a time.
    void secondChangeReplacesThePrompt()
    {
        QWidget window;
        window.resize(1152, 728);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *fit = new MainWindowScreenFit(&window);
        QSignalSpy restart(fit, &MainWindowScreenFit::restartAsked);
        // The empty first step emits the second change from inside the first prompt. The answer
        // count can reach 2 only through a different dialog, since the helper skips the one it has
        // handled.
        PromptAnswerer answerer(&window, {QString(), QStringLiteral("confirmButton")});
        changeDisplay(window, screenOf(window)->geometry().size());
        QTRY_COMPARE(answerer.answered, 2);
        // Two prompts were shown but one restart is asked for, so closing the replaced prompt does
        // not count as a confirmation.
        QTRY_COMPARE(restart.count(), 1);
        QTRY_COMPARE(window.findChildren<VyoConfirmDialog *>().size(), 0);
    }

    // 1024 x 768 and what follows it within 2 s, and any change of a hidden
    // window, leave the window alone.
    void ignoredChanges_data()
    {
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<QList<QSize>>("changes");
        QTest::newRow("1024 x 768") << false << QList<QSize>{QSize(1024, 768)};
        // Both changes are emitted back to back, which puts the second well inside the 2 s that
        // follow 1024 x 768.
        QTest::newRow("a change right after 1024 x 768") << false << QList<QSize>{QSize(1024, 768), QSize(1920, 1080)};
        QTest::newRow("hidden window") << true << QList<QSize>{QSize(1920, 1080)};
    }
    void ignoredChanges()
    {
        QFETCH(bool, hidden);
        QFETCH(QList<QSize>, changes);
        QWidget window;
        window.resize(1000, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (hidden)
            window.hide();
        new MainWindowScreenFit(&window);
        MessageCapture log;
        for (const QSize &size : changes)
            changeDisplay(window, size);
        // Nothing is expected to happen, so there is no condition to wait for; three re-fit delays
        // give a wrongly scheduled re-fit time to show itself.
        QTest::qWait(3 * MainWindowScreenFit::RefitDelayMs);
        // Arrival is logged even for an ignored change. This count proves the signals were
        // received, and the zero below proves they went no further.
        QCOMPARE(log.count(QStringLiteral("AAAAA---WM_DISPLAYCHANGE-cx:")), changes.size());
        QCOMPARE(log.count(QStringLiteral("AAAAA---handleDisplayChangeMsg--oldSize:")), 0);
        QCOMPARE(window.size(), QSize(1000, 700));
    }

    // A drag that ends on another screen fits the window to it and tells
    // the hub; a drag within the window's screen does nothing.
    void dragOntoAnotherScreen_data()
    {
        QTest::addColumn<bool>("sameScreen");
        QTest::addColumn<bool>("fillsTheScreen");
        QTest::addColumn<int>("announced");
        QTest::newRow("exactly the screen's size") << false << true << 1;
        QTest::newRow("smaller than the screen") << false << false << 1;
        QTest::newRow("within its own screen") << true << true << 0;
    }
    void dragOntoAnotherScreen()
    {
        QFETCH(bool, sameScreen);
        QFETCH(bool, fillsTheScreen);
        QFETCH(int, announced);
        // Without a frame, pos() and the top left of the content are the same point, so the
        // comparison with the available area needs no allowance for a title bar.
        QWidget window(nullptr, Qt::FramelessWindowHint);
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        window.resize(fillsTheScreen ? available.size() : QSize(1000, 700));
        // The offset keeps the start away from the corner, so a move to the corner can be told
        // from no move.
        window.move(available.topLeft() + QPoint(40, 30));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *fit = new MainWindowScreenFit(&window);
        // Left unset, the screen the window is on counts as a new one, which lets a single screen
        // play both parts.
        if (sameScreen)
            fit->setCurrentScreen(screenOf(window));
        QSignalSpy changed(BridgeConnector::getInstance(), &BridgeConnector::signalMainWindowScreenChanged);
        const QPoint before = window.pos();
        fit->windowMoveFinished();
        QCOMPARE(changed.count(), announced);
        // The window that fills the screen is pulled to the corner, as it would hang over the edge
        // by 40 and 30. The smaller one is announced but keeps its place.
        const bool moved = !sameScreen && fillsTheScreen;
        QTRY_COMPARE(window.pos(), moved ? available.topLeft() : before);
        // The first call has made this screen the current one, so a second finished move must not
        // announce it again.
        fit->windowMoveFinished();
        QCOMPARE(changed.count(), announced);
    }

    // The studio's window follows a display change of its screen.
    void mainWindowFollowsTheScreen()
    {
        // No fit object is attached here: the re-fit and the prompt must come from the window's
        // own set-up.
        NewMainWindowHandler window;
        window.resize(1000, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        PromptAnswerer answerer(&window, {QStringLiteral("cancelButton")});
        changeDisplay(window, screenOf(window)->geometry().size());
        QTRY_COMPARE(answerer.answered, 1);
        QCOMPARE(window.size(), MainWindowScreenFit::DefaultSize);
    }
};

OCUVI_TEST_CLASS(TestMainWindowScreenFit)
#include "tst_mainwindowscreenfit.moc"
