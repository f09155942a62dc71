/*
 * Drives the prompt and the feedback tip as a user would, by clicking their child buttons, and
 * checks visibility, texts and signals. Prompts are created afresh in each test, while the
 * feedback tip is one shared instance whose state carries over, so each tip test fills it again
 * before looking at it. Children are found by object name, so renaming one in a widget breaks the
 * lookup here. Hiding that depends on a timer is polled, and hiding by a click is checked at once.
 */
#include "feedbackTipWidget.h"
#include "feedbackTipWidgetTestAccess.h"
#include "promptWidget.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

class TestAccountPanel : public QObject
{
    Q_OBJECT

private slots:
    void showWidgetFillsAndShows_data();
    void showWidgetFillsAndShows();
    void buttonsOnlyReport();
    void closeReportsOnce();
    void feedbackTipShowsOnlyWhenAsked();
    void feedbackTipReplacedWhileShownStillCloses();
    void feedbackTipWithTryAgainStays();
};

// The two rows cross the flags: one hides the left button and shows the prompt, the other keeps
// the button and leaves the prompt hidden. A mix-up of the two booleans would therefore fail in
// both rows.
void TestAccountPanel::showWidgetFillsAndShows_data()
{
    QTest::addColumn<bool>("showLeftBtn");
    QTest::addColumn<bool>("showNow");
    QTest::newRow("notice shown") << false << true;
    QTest::newRow("question laid out") << true << false;
}

void TestAccountPanel::showWidgetFillsAndShows()
{
    QFETCH(bool, showLeftBtn);
    QFETCH(bool, showNow);
    promptWidget prompt;
    prompt.showWidget("Notice", "<b>not markup</b>", "Cancel", "OK", showLeftBtn, showNow);
    QCOMPARE(prompt.titleText(), QStringLiteral("Notice"));
    QCOMPARE(prompt.findChild<QLabel *>("contentLabel")->text(), QStringLiteral("<b>not markup</b>"));
    QCOMPARE(prompt.findChild<QLabel *>("contentLabel")->textFormat(), Qt::PlainText);
    QCOMPARE(prompt.findChild<QPushButton *>("rightButton")->text(), QStringLiteral("OK"));
    QCOMPARE(prompt.isVisible(), showNow);
    // A child of a hidden window reports isVisible() as false, so the second row needs the prompt
    // shown before its buttons can be checked. In the first row the left button has to stay
    // hidden, since showing a parent does not bring back a child that was hidden explicitly.
    prompt.show();
    QCOMPARE(prompt.findChild<QPushButton *>("leftButton")->isVisible(), showLeftBtn);
    QVERIFY(prompt.findChild<QPushButton *>("rightButton")->isVisible());
}

void TestAccountPanel::buttonsOnlyReport()
{
    promptWidget prompt;
    prompt.showWidget("Notice", "text", "Retry", "Pause", true, true);
    QSignalSpy left(&prompt, &promptWidget::leftBtnClicked);
    QSignalSpy right(&prompt, &promptWidget::rightBtnClicked);
    QTest::mouseClick(prompt.findChild<QPushButton *>("leftButton"), Qt::LeftButton);
    QTest::mouseClick(prompt.findChild<QPushButton *>("rightButton"), Qt::LeftButton);
    QCOMPARE(left.count(), 1);
    QCOMPARE(right.count(), 1);
    // Both buttons have been clicked by now, and the prompt must still be open because closing is
    // left to the receiver.
    QVERIFY(prompt.isVisible());
}

void TestAccountPanel::closeReportsOnce()
{
    promptWidget prompt;
    prompt.showWidget("Notice", "text", "Cancel", "OK", false, true);
    QSignalSpy closed(&prompt, &promptWidget::signal_close);
    // A receiver that closes the prompt, as the studio's notices do.
    connect(&prompt, &promptWidget::signal_close, &prompt, &QWidget::close);
    QTest::mouseClick(prompt.findChild<QPushButton *>("closeButton"), Qt::LeftButton);
    // The click closes the prompt, signal_close then asks for a second close from inside
    // closeEvent, and the count must still be 1.
    QCOMPARE(closed.count(), 1);
    QVERIFY(!prompt.isVisible());

    prompt.show();
    prompt.setCloseBtnShow(false);
    QVERIFY(!prompt.findChild<QPushButton *>("closeButton")->isVisible());
    // Hiding the close button removes only that way out: close() still works and reports, which
    // brings the count from 1 to 2.
    prompt.close();
    QCOMPARE(closed.count(), 2);
}

// Filled without showing, then shown where the caller puts it; it hides by
// itself after the time given.
void TestAccountPanel::feedbackTipShowsOnlyWhenAsked()
{
    feedbackTipWidget *tip = feedbackTipWidget::getInstance();
    // A second call must give the same object; the static popup functions below are then checked
    // through this one pointer.
    QCOMPARE(feedbackTipWidget::getInstance(), tip);
    feedbackTipWidget::popupWidgetNeedManualShow(nullptr, feedbackTipWidget::ICON_ERROR, "<b>Speaker error</b>", 200);
    QVERIFY(!tip->isVisible());
    QCOMPARE(tip->text(), QStringLiteral("<b>Speaker error</b>"));
    QCOMPARE(feedbackTipWidgetTestAccess::iconType(*tip), feedbackTipWidget::ICON_ERROR);
    // The tip must already have a width while hidden, so that a caller can work out a position
    // before showing it.
    QVERIFY(tip->width() > 0);

    feedbackTipWidget::popupWidget(QPoint(40, 50), nullptr, feedbackTipWidget::ICON_SUCCESS, "Saved", 200);
    QVERIFY(tip->isVisible());
    QCOMPARE(tip->pos(), QPoint(40, 50));
    QCOMPARE(feedbackTipWidgetTestAccess::iconType(*tip), feedbackTipWidget::ICON_SUCCESS);
    // Polls until the tip has hidden itself and fails only after 10000 ms, which leaves a slow
    // machine ample room beyond the 200 asked for.
    QTRY_VERIFY_WITH_TIMEOUT(!tip->isVisible(), 10000);
}

// "Saving..." still shown when "Recording saved" takes its place: the new
// text gets its own time; a click closes the notice at once.
void TestAccountPanel::feedbackTipReplacedWhileShownStillCloses()
{
    feedbackTipWidget *tip = feedbackTipWidget::getInstance();
    feedbackTipWidget::popupWidget(QPoint(40, 50), nullptr, feedbackTipWidget::ICON_SUCCESS, "Saving...", 3000);
    feedbackTipWidget::popupWidget(QPoint(40, 50), nullptr, feedbackTipWidget::ICON_SUCCESS, "Recording saved", 200);
    QVERIFY(tip->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!tip->isVisible(), 10000);

    // The long time of 60000 keeps the timer from hiding the tip during the test, so only the
    // click can explain that it is gone.
    feedbackTipWidget::popupWidget(QPoint(40, 50), nullptr, feedbackTipWidget::ICON_ERROR, "Speaker error", 60000);
    // The window has to be on screen before the simulated click is sent to it.
    QVERIFY(QTest::qWaitForWindowExposed(tip));
    QTest::mouseClick(tip, Qt::LeftButton);
    QVERIFY(!tip->isVisible());
}

// The try-again form keeps its buttons until a plain notice replaces it, stays
// until closed, and reports the button to every listener.
void TestAccountPanel::feedbackTipWithTryAgainStays()
{
    feedbackTipWidget *tip = feedbackTipWidget::getInstance();
    auto *tryButton = tip->findChild<QPushButton *>("tryAgainButton");
    auto *closeButton = tip->findChild<QPushButton *>("closeButton");
    QVERIFY(tryButton && closeButton);
    feedbackTipWidget::popupWidgetWithCloseAndTryBtn(nullptr, feedbackTipWidget::ICON_ERROR, "No network", "Try again", 0);
    QVERIFY(!tip->isVisible());
    QCOMPARE(tip->text(), QStringLiteral("No network"));
    QCOMPARE(tryButton->text(), QStringLiteral("Try again"));
    // The call above only fills the tip, so the test shows it itself; the buttons could not report
    // as visible before that.
    tip->show();
    QVERIFY(tryButton->isVisible() && closeButton->isVisible());
    QSignalSpy first(tip, &feedbackTipWidget::sig_tryAgainClicked);
    QSignalSpy second(tip, &feedbackTipWidget::sig_tryAgainClicked);
    QTest::mouseClick(tryButton, Qt::LeftButton);
    QCOMPARE(first.count(), 1);
    QCOMPARE(second.count(), 1);
    // Lets the event loop run for 300 ms, so a timer started by mistake for the time of 0 would
    // get a chance to hide the tip.
    QTest::qWait(300);
    QVERIFY(tip->isVisible());
    QTest::mouseClick(closeButton, Qt::LeftButton);
    QVERIFY(!tip->isVisible());

    feedbackTipWidget::popupWidgetNeedManualShow(nullptr, feedbackTipWidget::ICON_SUCCESS, "Saved", 3000);
    tip->show();
    // Checked after show(), since a hidden tip would make both buttons look hidden whatever their
    // own state.
    QVERIFY(!tryButton->isVisible() && !closeButton->isVisible());
    feedbackTipWidget::hideText();
    QVERIFY(!tip->isVisible());
}

// Generates main() with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is declared in this .cpp and not in a header.
QTEST_MAIN(TestAccountPanel)
#include "tst_accountpanel.moc"
