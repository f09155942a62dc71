/*
 * Tests the confirm dialog, the shared and separately owned tool tips, and the window handle
 * checks of FramelessManager, using real widgets. Dialog tests go through execWith(), which starts
 * the blocking exec(), lets a timer act on the open dialog through perform(), and gives up after a
 * limit so that a hanging dialog fails instead of stopping the run. Tip tests show the tip at a
 * known anchor and compare its geometry straight after the call. The shared tip is one instance
 * used by several tests, so they hide it before they finish. Functions ending in _data supply the
 * rows for the test of the same name.
 */
#include "CToolTipWidget.h"
#include "FramelessManager.h"
#include "QCustomToolTip.h"
#include "VyoConfirmDialog.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <functional>

namespace {

enum class Action { ClickConfirm, ClickCancel, ClickClose, PressEscape, PressReturn, CloseWindow, ForceToExit };

constexpr int kGiveUpMs = 10000;

QPushButton *button(const VyoConfirmDialog &dialog, const char *name)
{
    // Finds buttons by the object names the dialog gives them; renaming one there makes this
    // return null.
    return dialog.findChild<QPushButton *>(QString::fromLatin1(name));
}

void perform(VyoConfirmDialog *dialog, Action action)
{
    // Keys go to the focused widget, as they would from a real keyboard. The dialog itself stands
    // in when nothing has the focus.
    QWidget *keyTarget = QApplication::focusWidget() ? QApplication::focusWidget() : dialog;
    switch (action) {
    case Action::ClickConfirm: QTest::mouseClick(button(*dialog, "confirmButton"), Qt::LeftButton); break;
    case Action::ClickCancel: QTest::mouseClick(button(*dialog, "cancelButton"), Qt::LeftButton); break;
    case Action::ClickClose: QTest::mouseClick(button(*dialog, "closeButton"), Qt::LeftButton); break;
    case Action::PressEscape: QTest::keyClick(keyTarget, Qt::Key_Escape); break;
    case Action::PressReturn: QTest::keyClick(keyTarget, Qt::Key_Return); break;
    case Action::CloseWindow: dialog->close(); break;
    case Action::ForceToExit: dialog->forceToExit(); break;
    }
}

// Runs exec() with `during` called once the dialog is up. A dialog that does
// not end by itself is ended after kGiveUpMs and *gaveUp is set.
int execWith(VyoConfirmDialog *dialog, const std::function<void()> &during, bool *gaveUp)
{
    *gaveUp = false;
    // A zero timer fires once the event loop runs, and exec() shows the dialog before entering its
    // loop, so the action meets an open dialog.
    QTimer::singleShot(0, dialog, during);
    // This timer is not stopped when the run ends. The dialog is its context, so it goes away with
    // the dialog, but until then gaveUp has to point to a live variable whenever events are
    // handled.
    QTimer::singleShot(kGiveUpMs, dialog, [dialog, gaveUp] {
        *gaveUp = true;
        dialog->forceToExit();
    });
    return dialog->exec();
}

} // namespace

// Lets Action be used as a test data column; it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Action)

class TestWidgetry : public QObject
{
    Q_OBJECT

private slots:
    void execOutcome_data();
    void execOutcome();
    void forceToExitWhenNotOpen();
    void setTopMostKeepsExecRunning();
    void buildsFromArguments_data();
    void buildsFromArguments();
    void dragsByTitleRow();
    void extraContentSitsBetweenMessageAndButtons();

    void tipLiesOnRequestedSide_data();
    void tipLiesOnRequestedSide();
    void tipFitsEachText();
    void tipHidesAfterItsTime();
    void tipStaysOnScreen_data();
    void tipStaysOnScreen();
    void tipStaysOverItsWindow();
    void tipHidesWithItsWidget();
    void ownTipKeepsItsSizeApartFromTheSharedOne();

    void framelessManagerChecksHandle();

private:
    QPoint screenCentre() const;
};

QPoint TestWidgetry::screenCentre() const
{
    // Far from the screen edges, so a small tip need not be pushed back and its position can be
    // compared exactly with the anchor.
    return QGuiApplication::primaryScreen()->availableGeometry().center();
}

void TestWidgetry::execOutcome_data()
{
    QTest::addColumn<int>("buttonType");
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("expected");

    // The expected answers are written as plain numbers, 0 for confirm, 1 for cancel and 2 for
    // close, so a renumbered enum would show up here.
    const int both = VyoConfirmDialog::ConfirmAndCancel;
    QTest::newRow("confirm button") << both << Action::ClickConfirm << 0;
    QTest::newRow("cancel button") << both << Action::ClickCancel << 1;
    QTest::newRow("close button") << both << Action::ClickClose << 2;
    QTest::newRow("escape") << both << Action::PressEscape << 2;
    QTest::newRow("window closed") << both << Action::CloseWindow << 2;
    QTest::newRow("forceToExit") << both << Action::ForceToExit << 2;
    // Return presses the default button, which is confirm here and cancel in the cautious row
    // below, hence 0 and 1.
    QTest::newRow("return confirms") << both << Action::PressReturn << 0;
    QTest::newRow("return cancels a cautious question")
        << int(VyoConfirmDialog::CautiousConfirmAndCancel) << Action::PressReturn << 1;
    QTest::newRow("confirm only, confirm") << int(VyoConfirmDialog::ConfirmOnly) << Action::ClickConfirm << 0;
    QTest::newRow("confirm only, escape") << int(VyoConfirmDialog::ConfirmOnly) << Action::PressEscape << 2;
    // 2 is not a known button type; the dialog falls back to showing both buttons, so cancel can
    // be clicked and answers 1.
    QTest::newRow("unknown type, cancel") << 2 << Action::ClickCancel << 1;
}

void TestWidgetry::execOutcome()
{
    QFETCH(int, buttonType);
    QFETCH(Action, action);
    QFETCH(int, expected);

    // Must come before the constructor, which logs the warning. ignoreMessage() also fails the
    // test if the warning does not appear.
    if (buttonType == 2)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("unknown button type 2"));
    VyoConfirmDialog dialog(nullptr, "Reminder", "Go on?", buttonType, true, "OK", "Cancel", true,
                            QSize(420, 210), false);
    bool gaveUp = false;
    const int result = execWith(&dialog, [&] { perform(&dialog, action); }, &gaveUp);
    // Checked before the result, since a dialog that had to be forced out answers 2 as well and
    // could pass for a real close.
    QVERIFY(!gaveUp);
    QCOMPARE(result, expected);
    QVERIFY(!dialog.isVisible());
}

void TestWidgetry::forceToExitWhenNotOpen()
{
    VyoConfirmDialog dialog(nullptr, "Notice", "Text");
    // Must neither open the dialog nor affect the run that follows, which still has to answer 0.
    dialog.forceToExit();
    QVERIFY(!dialog.isVisible());

    bool gaveUp = false;
    QCOMPARE(execWith(&dialog, [&] { perform(&dialog, Action::ClickConfirm); }, &gaveUp), 0);
    QVERIFY(!gaveUp);
    dialog.forceToExit();   // after the run: still nothing to end
    // The same dialog runs a second time and answers 1, which shows that neither the running flag
    // nor the first answer is left behind.
    QCOMPARE(execWith(&dialog, [&] { perform(&dialog, Action::ClickCancel); }, &gaveUp), 1);
    QVERIFY(!gaveUp);
}

void TestWidgetry::setTopMostKeepsExecRunning()
{
    VyoConfirmDialog dialog(nullptr, "Notice", "Restart?", VyoConfirmDialog::CautiousConfirmAndCancel,
                            true, "Restart", "Cancel", true, QSize(420, 210), false);
    bool stillOpen = false;
    bool gaveUp = false;
    const int result = execWith(&dialog, [&] {
        // The native window exists by now, so this takes the path that changes its flags in place
        // instead of re-creating it.
        dialog.setTopMost(true);
        // The delay gives the loop time to handle what the flag change set off. Had the run ended
        // early, this would not fire in time: stillOpen would stay false and the result would be
        // 2.
        QTimer::singleShot(50, &dialog, [&] {
            stillOpen = dialog.isVisible();
            perform(&dialog, Action::ClickConfirm);
        });
    }, &gaveUp);
    QVERIFY(!gaveUp);
    QVERIFY(stillOpen);
    QCOMPARE(result, 0);
    QVERIFY(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    // Both records are checked: the widget's flags could be right while the native window kept its
    // old ones.
    QVERIFY(dialog.windowHandle()->flags() & Qt::WindowStaysOnTopHint);

    dialog.setTopMost(false);
    QVERIFY(!(dialog.windowFlags() & Qt::WindowStaysOnTopHint));
}

void TestWidgetry::buildsFromArguments_data()
{
    QTest::addColumn<int>("buttonType");
    QTest::addColumn<bool>("showClose");
    QTest::addColumn<QString>("confirmText");
    QTest::addColumn<QString>("cancelText");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("cancelShown");
    QTest::addColumn<QString>("confirmShown");
    QTest::addColumn<QString>("cancelShownText");

    // Empty texts select the defaults. The cancel text is expected even though the button is
    // hidden, because the dialog creates it in either case.
    QTest::newRow("one button, default texts") << int(VyoConfirmDialog::ConfirmOnly) << true << QString()
        << QString() << QSize(420, 210) << false << "OK" << "Cancel";
    QTest::newRow("two buttons, own texts, no close") << int(VyoConfirmDialog::CautiousConfirmAndCancel)
        << false << "Restart" << "Later" << QSize(500, 260) << true << "Restart" << "Later";
    // QSize() is not valid, so this row covers the default width and minimum height.
    QTest::newRow("no size given") << int(VyoConfirmDialog::ConfirmAndCancel) << true << "OK" << "Cancel"
        << QSize() << true << "OK" << "Cancel";
}

void TestWidgetry::buildsFromArguments()
{
    QFETCH(int, buttonType);
    QFETCH(bool, showClose);
    QFETCH(QString, confirmText);
    QFETCH(QString, cancelText);
    QFETCH(QSize, size);
    QFETCH(bool, cancelShown);
    QFETCH(QString, confirmShown);
    QFETCH(QString, cancelShownText);

    // The message contains markup while richText is false, so the label has to stay in plain text
    // format. applicationModal is false too, which should give window modality.
    VyoConfirmDialog dialog(nullptr, "Title", "A <b>message</b>", buttonType, showClose, confirmText,
                            cancelText, false, size, false);
    dialog.show();
    // isVisible() is false for children of a hidden dialog, so the buttons can be checked only
    // once it is shown.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QCOMPARE(button(dialog, "closeButton")->isVisible(), showClose);
    QCOMPARE(button(dialog, "cancelButton")->isVisible(), cancelShown);
    QCOMPARE(button(dialog, "confirmButton")->text(), confirmShown);
    QCOMPARE(button(dialog, "cancelButton")->text(), cancelShownText);
    QCOMPARE(dialog.findChild<QLabel *>("messageLabel")->textFormat(), Qt::PlainText);
    QCOMPARE(dialog.windowModality(), Qt::WindowModal);
    if (size.isValid()) {
        QCOMPARE(dialog.size(), size);
    } else {
        // Without a given size the width is fixed at 420, but the height may exceed 210 if the
        // contents need it.
        QCOMPARE(dialog.width(), 420);
        QVERIFY(dialog.height() >= 210);
    }
}

void TestWidgetry::dragsByTitleRow()
{
    VyoConfirmDialog dialog(nullptr, "Title", "Drag me", VyoConfirmDialog::ConfirmAndCancel, true, "OK",
                            "Cancel", false, QSize(420, 210), false);
    dialog.move(100, 100);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QWidget *titleRow = dialog.findChild<QWidget *>("titleRow");
    QVERIFY(titleRow);

    const QPoint start = dialog.pos();
    const QPoint grab(10, 10);
    const QPoint delta(40, 30);
    auto send = [&](QEvent::Type type, const QPoint &local, Qt::MouseButton button, Qt::MouseButtons held) {
        // The local point is mapped when the event is sent, so it follows the row after the dialog
        // has moved. For the first move the row is still in place: grabbing at (10, 10) and moving
        // to (50, 40) shifts the dialog by (40, 30).
        QMouseEvent event(type, local, titleRow->mapToGlobal(local), button, held, Qt::NoModifier);
        QApplication::sendEvent(titleRow, &event);
    };
    send(QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
    // A move event names no button of its own; the held one is in the last argument, which is what
    // the dialog's filter reads.
    send(QEvent::MouseMove, grab + delta, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, grab + delta, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(dialog.pos(), start + delta);

    // The pointer moves on by another (40, 30) with no button held, and the dialog must stay where
    // it was dropped.
    send(QEvent::MouseMove, grab + delta + delta, Qt::NoButton, Qt::NoButton);   // released: no drag
    QCOMPARE(dialog.pos(), start + delta);
}

void TestWidgetry::extraContentSitsBetweenMessageAndButtons()
{
    VyoConfirmDialog dialog(nullptr, "Title", "Message", VyoConfirmDialog::ConfirmOnly, false, "Got it", "",
                            false, QSize(420, 210), false);
    auto *content = new QLabel("Details");
    // Taller than the whole 210 px dialog, so it cannot fit unless the dialog grows.
    content->setFixedHeight(300);
    dialog.contentLayout()->addWidget(content);
    dialog.setObjectName("ownName");   // a subclass's name keeps the look
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The dialog grows when a posted layout request arrives, so the height is polled rather than
    // read once.
    QTRY_VERIFY2(dialog.height() > 300, qPrintable(QString::number(dialog.height())));

    // Maps to dialog coordinates, since message, content and button do not share the same parent
    // and their own y values could not be compared.
    const auto top = [&dialog](QWidget *w) { return w->mapTo(&dialog, QPoint(0, 0)).y(); };
    QLabel *message = dialog.findChild<QLabel *>("messageLabel");
    QPushButton *confirm = button(dialog, "confirmButton");
    QVERIFY(top(message) + message->height() <= top(content));
    QVERIFY(top(content) + content->height() <= top(confirm));
    QCOMPARE(dialog.width(), 420);
    // This point lies 8 px from the right edge, inside the 20 px margin beside the content, so it
    // shows the dialog's own background. White means the style still applies under the new object
    // name.
    QCOMPARE(dialog.grab().toImage().pixelColor(dialog.width() - 8, top(content) + 10), QColor(Qt::white));

    // Shrunk content: the dialog follows, but never below the height given.
    content->setFixedHeight(10);
    // The contents now need less than 210 px, but the minimum height from the given size still
    // holds.
    QTRY_COMPARE(dialog.height(), 210);
}

void TestWidgetry::tipLiesOnRequestedSide_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<bool>("arrow");

    // Six directions with and without an arrow make twelve rows; the suffix keeps their names
    // distinct.
    for (bool arrow : {true, false}) {
        const char *suffix = arrow ? " with arrow" : "";
        QTest::newRow(qPrintable(QString("top%1").arg(suffix))) << int(QCustomToolTip::Top) << arrow;
        QTest::newRow(qPrintable(QString("bottom%1").arg(suffix))) << int(QCustomToolTip::Bottom) << arrow;
        QTest::newRow(qPrintable(QString("left%1").arg(suffix))) << int(QCustomToolTip::Left) << arrow;
        QTest::newRow(qPrintable(QString("right%1").arg(suffix))) << int(QCustomToolTip::Right) << arrow;
        QTest::newRow(qPrintable(QString("bottom right%1").arg(suffix))) << int(QCustomToolTip::BottomRight) << arrow;
        QTest::newRow(qPrintable(QString("top left%1").arg(suffix))) << int(QCustomToolTip::TopLeft) << arrow;
    }
}

void TestWidgetry::tipLiesOnRequestedSide()
{
    QFETCH(int, direction);
    QFETCH(bool, arrow);

    const QPoint anchor = screenCentre();
    const QString text = "5 scenes is the most";
    QCustomToolTip::showWidgetToolTip(anchor, text, nullptr, 0, direction, arrow, 8, 4, 8, 4,
                                      QColor("#FFFFFF"), QColor("#1F1F22"), 0.9, 13, 6);
    QCustomToolTip *tip = QCustomToolTip::instance();
    QVERIFY(tip->isVisible());
    QCOMPARE(tip->findChild<QLabel *>()->text(), text);
    // 16 is the left and right margin of 8 each. The tip may be wider, as an arrow on its left or
    // right edge adds to the width.
    QVERIFY(tip->width() >= QFontMetrics(tip->findChild<QLabel *>()->font()).horizontalAdvance(text) + 16);

    const QRect g = tip->geometry();
    switch (direction) {
    case QCustomToolTip::Top:
        // QRect::bottom() is the last row inside the tip, so + 1 gives the edge that should touch
        // the anchor; the same holds for right() below.
        QCOMPARE(g.bottom() + 1, anchor.y());
        // Halving an odd size loses half a pixel, so the centre may be off by one.
        QVERIFY(qAbs(g.center().x() - anchor.x()) <= 1);
        break;
    case QCustomToolTip::Bottom:
        QCOMPARE(g.top(), anchor.y());
        QVERIFY(qAbs(g.center().x() - anchor.x()) <= 1);
        break;
    case QCustomToolTip::Left:
        QCOMPARE(g.right() + 1, anchor.x());
        QVERIFY(qAbs(g.center().y() - anchor.y()) <= 1);
        break;
    case QCustomToolTip::Right:
        QCOMPARE(g.left(), anchor.x());
        QVERIFY(qAbs(g.center().y() - anchor.y()) <= 1);
        break;
    case QCustomToolTip::BottomRight:
        // For corner directions the tip's corner sits on the anchor, not the point of its arrow.
        QCOMPARE(g.topLeft(), anchor);
        break;
    case QCustomToolTip::TopLeft:
        QCOMPARE(g.bottomRight() + QPoint(1, 1), anchor);
        break;
    }
    QCustomToolTip::hideText();
    QVERIFY(!tip->isVisible());
}

// Callers move the tip by its width right after the call.
void TestWidgetry::tipFitsEachText()
{
    auto show = [this](const QString &text) {
        QCustomToolTip::showWidgetToolTip(screenCentre(), text, nullptr, 0, QCustomToolTip::Top, true,
                                          8, 4, 8, 4, Qt::white, Qt::black, 0.9, 13, 6);
        // Read without running the event loop, so the tip must have its final size by the time the
        // show call returns.
        return QCustomToolTip::instance()->width();
    };
    const int wide = show("A rather long tool tip text for a small button");
    // The shared tip was just wide; it has to shrink for a short text and not keep the earlier
    // width.
    const int narrow = show("OK");
    QVERIFY2(narrow < wide, qPrintable(QString("%1 vs %2").arg(narrow).arg(wide)));
    // Returning to the first text must give the first width again, so the size depends on the text
    // and not on what was shown before.
    QCOMPARE(show("A rather long tool tip text for a small button"), wide);
    QCustomToolTip::hideText();
}

void TestWidgetry::tipHidesAfterItsTime()
{
    QCustomToolTip::showWidgetToolTip(screenCentre(), "brief", nullptr, 200, QCustomToolTip::Bottom, true,
                                      8, 4, 8, 4, Qt::white, Qt::black);
    QCustomToolTip *tip = QCustomToolTip::instance();
    QVERIFY(tip->isVisible());
    // The tip is due to hide after 200 ms; the 5000 ms limit only leaves room for a slow machine.
    QTRY_VERIFY_WITH_TIMEOUT(!tip->isVisible(), 5000);

    QCustomToolTip::showWidgetToolTip(screenCentre(), "until hidden", nullptr, 0, QCustomToolTip::Bottom,
                                      true, 8, 4, 8, 4, Qt::white, Qt::black);
    // A duration of 0 means no timed hiding. Waiting 400 ms, twice the earlier duration, would
    // expose a tip that still used the old time.
    QTest::qWait(400);
    QVERIFY(tip->isVisible());
    QCustomToolTip::hideText();
    QVERIFY(!tip->isVisible());
}

void TestWidgetry::tipStaysOnScreen_data()
{
    QTest::addColumn<QPoint>("offsetFromCorner");   // from the named corner of the screen, inwards
    QTest::addColumn<bool>("fromRight");
    QTest::addColumn<bool>("fromBottom");
    QTest::addColumn<int>("direction");

    // The anchor is 2 px from the edge and the direction points across it, so without correction
    // the tip would lie almost wholly outside the screen.
    QTest::newRow("right edge, to the right") << QPoint(2, 300) << true << false << int(QCustomToolTip::Right);
    QTest::newRow("left edge, to the left") << QPoint(2, 300) << false << false << int(QCustomToolTip::Left);
    QTest::newRow("top edge, above") << QPoint(300, 2) << false << false << int(QCustomToolTip::Top);
    QTest::newRow("bottom edge, below") << QPoint(300, 2) << false << true << int(QCustomToolTip::Bottom);
    QTest::newRow("bottom right corner") << QPoint(1, 1) << true << true << int(QCustomToolTip::BottomRight);
    QTest::newRow("top left corner") << QPoint(1, 1) << false << false << int(QCustomToolTip::TopLeft);
}

void TestWidgetry::tipStaysOnScreen()
{
    QFETCH(QPoint, offsetFromCorner);
    QFETCH(bool, fromRight);
    QFETCH(bool, fromBottom);
    QFETCH(int, direction);

    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The offset counts inwards from the chosen side: with a right edge at 1919 an offset of 2
    // gives x = 1917, with a left edge at 0 it gives 2.
    const QPoint anchor(fromRight ? area.right() - offsetFromCorner.x() : area.left() + offsetFromCorner.x(),
                        fromBottom ? area.bottom() - offsetFromCorner.y() : area.top() + offsetFromCorner.y());
    QCustomToolTip::showWidgetToolTip(anchor, "A rather long tool tip text near the edge of the screen",
                                      nullptr, 0, direction, true, 8, 4, 8, 4, Qt::white, Qt::black);
    const QRect g = QCustomToolTip::instance()->geometry();
    // contains() needs the whole tip inside the area, so a tip cut off by a single pixel fails.
    QVERIFY2(area.contains(g), qPrintable(QString("tip %1,%2 %3x%4 outside the screen")
                                              .arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height())));
    QCustomToolTip::hideText();
}

// A tip anchored at its control's window edge stays within the window's width.
void TestWidgetry::tipStaysOverItsWindow()
{
    QWidget owner;
    owner.setGeometry(QRect(QGuiApplication::primaryScreen()->availableGeometry().center(), QSize(400, 300)));
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    const QRect frame = owner.frameGeometry();
    // The anchor is at the window's left edge, 48 px above its contents. Centred there, half of
    // the tip would stick out to the left, so it has to be shifted to the right.
    QCustomToolTip::showWidgetToolTip(owner.mapToGlobal(QPoint(0, -48)), "Cannot be moved", &owner, 0,
                                      QCustomToolTip::Top, true, 8, 4, 8, 4, Qt::white, Qt::black);
    const QRect g = QCustomToolTip::instance()->geometry();
    QVERIFY2(g.left() >= frame.left() && g.right() <= frame.right(),
             qPrintable(QString("tip %1..%2, window %3..%4").arg(g.left()).arg(g.right()).arg(frame.left()).arg(frame.right())));
    // The shift must be sideways only: the tip still ends above the window's contents and does not
    // cover them.
    QVERIFY(g.bottom() < owner.mapToGlobal(QPoint(0, 0)).y());
    QCustomToolTip::hideText();
}

void TestWidgetry::tipHidesWithItsWidget()
{
    QWidget owner;
    owner.resize(200, 100);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));

    QCustomToolTip::showWidgetToolTip(screenCentre(), "owned", &owner, 0, QCustomToolTip::Top, true,
                                      8, 4, 8, 4, Qt::white, Qt::black);
    QCustomToolTip *tip = QCustomToolTip::instance();
    QVERIFY(tip->isVisible());
    owner.hide();
    // Checked straight after hide(), with no event loop between, so the tip has to react to the
    // hiding itself and not to a later timer.
    QVERIFY(!tip->isVisible());

    // This owner is not shown at any point, so its deletion, rather than being hidden, has to take
    // the tip away.
    auto *gone = new QWidget;
    QCustomToolTip::showWidgetToolTip(screenCentre(), "owned", gone, 0, QCustomToolTip::Top, true,
                                      8, 4, 8, 4, Qt::white, Qt::black);
    QVERIFY(tip->isVisible());
    delete gone;
    QVERIFY(!tip->isVisible());
}

// A tip of a caller's own: its fixed size wraps the text, it lies on the
// requested side, and the shared tip neither moves nor hides it.
void TestWidgetry::ownTipKeepsItsSizeApartFromTheSharedOne()
{
    QWidget owner;
    owner.resize(200, 100);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    const QPoint anchor = screenCentre();
    CToolTipWidget tip;
    tip.showWidgetToolTip(anchor, "Click here to check uploading status", QSize(150, 70), &owner, 3000,
                          QCustomToolTip::Top, true, 17, 6, 16, 6, Qt::white, Qt::black, 0.9, 13, 6);
    QVERIFY(tip.isVisible());
    QCOMPARE(tip.size(), QSize(150, 70));
    // With Top the anchor is the middle of the tip's lower edge: half of 150 is 75 to the left,
    // and the full 70 upwards.
    QCOMPARE(tip.pos(), QPoint(anchor.x() - 75, anchor.y() - 70));
    auto *label = tip.findChild<QLabel *>();
    QVERIFY(label->wordWrap());
    // The height left for text is 70 less the two margins of 6 and the 6 px arrow, so 52. The
    // wrapped text has to fit in that.
    QVERIFY(label->heightForWidth(label->width()) <= 70 - 12 - 6);
    QVERIFY(tip.remainingMs() > 0);

    // Shows and hides the shared tip for the same owner 100 px lower. If the two tips shared
    // position, size or visibility, the checks below would fail.
    QCustomToolTip::showWidgetToolTip(anchor + QPoint(0, 100), "shared", &owner, 0, QCustomToolTip::Top, true,
                                      8, 4, 8, 4, Qt::white, Qt::black);
    QCustomToolTip::hideText();
    QVERIFY(tip.isVisible());
    QCOMPARE(tip.pos(), QPoint(anchor.x() - 75, anchor.y() - 70));
    QVERIFY(QCustomToolTip::instance()->size() != QSize(150, 70));
    owner.hide();
    // A separately owned tip also follows its owner, well before its 3000 ms are over.
    QVERIFY(!tip.isVisible());
}

void TestWidgetry::framelessManagerChecksHandle()
{
    // Each expected warning is announced right before the call that logs it; the null handle must
    // also make addWindow() return false.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no window handle"));
    QVERIFY(!FramelessManager::addWindow(nullptr, FramelessOptions()));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no widget"));
    QCOMPARE(FramelessManager::createWindowHandle(nullptr), nullptr);

    QWidget window;
    const FramelessManager::WindowHandle handle = FramelessManager::createWindowHandle(&window);
    QVERIFY(handle);
    // The widget has not been shown, so its native window has to be created by the call; the
    // handle returned must be that same window.
    QCOMPARE(handle, window.windowHandle());
    QVERIFY(FramelessManager::addWindow(handle, FramelessOptions{33, false, true, false, true, {}, {}}));
}

// Creates the QApplication that the widgets need and runs the private slots. The moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestWidgetry)
#include "tst_widgetry.moc"
