/*
 * Checks how a CurrentAutoRecordPreparationDialog closes, where it is placed, when its spinner
 * runs and how wide its message may be. showOver() makes the dialog pending, and it then refuses
 * the ways of closing tried here until finish() is called or the application announces that it is
 * quitting. Tests build their own dialog and show it for real, so they need a GUI application with
 * a screen.
 */
#include "studiodesk/storyboard/CurrentAutoRecordPreparationDialog.h"

#include "TestSuite.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QtTest>

// Whether the dialog still refuses every close but finish.
class CurrentAutoRecordPreparationDialogTestAccess
{
public:
    static bool isPending(const CurrentAutoRecordPreparationDialog &dialog) { return dialog.m_pending; }
};

class TestPreparationDialog : public QObject
{
    Q_OBJECT

private slots:
    void onlyFinishClosesItWhilePending();
    void finishWithoutShowing();
    void quittingClosesIt();
    void centredOnTheAnchorInsideTheScreen();
    void spinnerTurnsOnceASecondWhileShown();
    void messageWrapsAt380();
};

void TestPreparationDialog::onlyFinishClosesItWhilePending()
{
    CurrentAutoRecordPreparationDialog dialog;
    dialog.showOver(nullptr);
    // Key presses are sent once the window is on screen, as they would reach a user's dialog.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QTest::keyClick(&dialog, Qt::Key_F4, Qt::AltModifier);
    // close() returns false when the dialog ignores the close event.
    QVERIFY(!dialog.close());
    // QDialog's usual ways out are called directly as well, so the refusal does not rest on
    // filtering keys and close events.
    dialog.reject();
    dialog.accept();
    dialog.done(QDialog::Rejected);
    QVERIFY(dialog.isVisible());
    QVERIFY(CurrentAutoRecordPreparationDialogTestAccess::isPending(dialog));

    dialog.finish();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    // Shown without showOver it is an ordinary dialog: Escape rejects it.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The same object is used again, so this also shows that finish() left no pending state
    // behind.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void TestPreparationDialog::finishWithoutShowing()
{
    CurrentAutoRecordPreparationDialog dialog;
    // Work may end before the dialog was ever shown; finish() must then still set the result and
    // not show it.
    dialog.finish();
    QVERIFY(!dialog.isVisible());
    QVERIFY(!CurrentAutoRecordPreparationDialogTestAccess::isPending(dialog));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestPreparationDialog::quittingClosesIt()
{
    CurrentAutoRecordPreparationDialog dialog;
    dialog.showOver(nullptr);
    QVERIFY(dialog.isVisible());
    // Emits the signal without ending the application. The direct connection type runs the slots
    // before the call returns, so the result can be checked on the next line.
    QVERIFY(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection));
    QVERIFY(!dialog.isVisible());
    QVERIFY(!CurrentAutoRecordPreparationDialogTestAccess::isPending(dialog));
}

void TestPreparationDialog::centredOnTheAnchorInsideTheScreen()
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    CurrentAutoRecordPreparationDialog dialog;
    // Taken before the dialog is shown; the corner expected below is worked out from it.
    const QSize size = dialog.size();

    QWidget small;
    small.setGeometry(available.left() + 300, available.top() + 200, 600, 400);
    dialog.showOver(&small);
    const QPoint offCentre = dialog.frameGeometry().center() - small.geometry().center();
    // Centres are whole pixels, and an even width such as 600 has its middle between two of them,
    // so one pixel of difference is allowed.
    QVERIFY2(qAbs(offCentre.x()) <= 1 && qAbs(offCentre.y()) <= 1, qPrintable(QString("%1,%2").arg(offCentre.x()).arg(offCentre.y())));
    dialog.finish();

    // Centred on an anchor larger than the screen, then pulled into it.
    QWidget huge;
    huge.setGeometry(available.left(), available.top(), available.width() * 3, available.height() * 3);
    dialog.showOver(&huge);
    // The anchor's centre lies beyond the bottom right of the screen, so the dialog ends in that
    // corner. QRect::right() is the last pixel inside, hence the + 1: with right 1919 and width
    // 420, x is 1500 and the dialog covers 1500 to 1919.
    QCOMPARE(dialog.frameGeometry().topLeft(),
             QPoint(available.right() - size.width() + 1, available.bottom() - size.height() + 1));
    // Still so after the placement that follows the first show.
    QTest::qWait(0);
    QCoreApplication::processEvents();
    QCOMPARE(dialog.frameGeometry().right(), available.right());
    dialog.finish();
}

void TestPreparationDialog::spinnerTurnsOnceASecondWhileShown()
{
    // Angles are in sixteenths of a degree, as QPainter draws arcs. The arc starts at the top, 90
    // degrees, and falls by 360 a second: 250 ms gives 0 and 1000 ms is back at the top.
    QCOMPARE(preparationSpinnerStartAngle(0), 90 * 16);
    QCOMPARE(preparationSpinnerStartAngle(250), 0);
    QCOMPARE(preparationSpinnerStartAngle(500), -90 * 16);
    QCOMPARE(preparationSpinnerStartAngle(1000), 90 * 16);
    // 2999 ms is 999 ms into its turn, or 359.64 degrees, cut to 359; 90 - 359 is -269 degrees.
    QCOMPARE(preparationSpinnerStartAngle(2999), (90 - 359) * 16);

    CurrentAutoRecordPreparationDialog dialog;
    auto *timer = dialog.findChild<QTimer *>("preparationSpinnerTimer");
    QVERIFY(timer);
    QCOMPARE(timer->interval(), 33);
    // The timer must run only while the dialog is up, so it is checked before showing, while shown
    // and after finish().
    QVERIFY(!timer->isActive());
    dialog.showOver(nullptr);
    QVERIFY(timer->isActive());
    dialog.finish();
    QVERIFY(!timer->isActive());
}

void TestPreparationDialog::messageWrapsAt380()
{
    CurrentAutoRecordPreparationDialog dialog;
    QLabel *message = nullptr;
    // The message has no name to look up here, so it is recognised as the label that wraps its
    // words.
    for (QLabel *label : dialog.findChildren<QLabel *>()) {
        if (label->wordWrap())
            message = label;
    }
    QVERIFY(message);
    QCOMPARE(message->maximumWidth(), 380);
    QVERIFY(message->width() <= 380);
    // Equal limits mean that the dialog has a fixed size.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    QVERIFY(dialog.findChild<QWidget *>("autoRecordPreparationPanel")->minimumWidth() >= 376);
    QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
}

OCUVI_TEST_CLASS(TestPreparationDialog)

#include "tst_preparationdialog.moc"
