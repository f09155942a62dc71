/*
 * Checks the small question mark button and the tip it opens: the tip's size for different texts,
 * its place beside the button, and when it appears and goes away. The tip is found as a child of
 * the button by object name. It opens on a click or a hover event and closes on events delivered
 * to the tip itself. Hover, leave and focus events are sent directly, so the real mouse pointer
 * plays no part.
 */
#include "VyoBasicWidgets/QuestionTipButton.h"

#include "TestSuite.h"

#include <QApplication>
#include <QLabel>
#include <QtTest>

class TestQuestionTipButton : public QObject
{
    Q_OBJECT

private slots:
    void tipSizeFollowsText_data();
    void tipSizeFollowsText();
    void placementBesideButton_data();
    void placementBesideButton();
    void openTipIsNotMovedAgain();
    void tipHidesOnLeaveOrFocusLoss();
};

void TestQuestionTipButton::tipSizeFollowsText_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("wraps");
    // An empty tip is 48 wide, the room around the text. A wrapped line adds its limit of 272 to
    // that, which gives the 320 of the last row. The -1 in the middle row means the width depends
    // on the font and is only checked to lie between those two.
    QTest::newRow("no text: only the box") << QStringList() << 48 << false;
    QTest::newRow("a short line keeps its width") << QStringList{QStringLiteral("Short")} << -1 << false;
    QTest::newRow("a long line wraps at 272")
        << QStringList{QStringLiteral("A help text far longer than the two hundred and seventy two pixels a tip "
                                      "line may take before it wraps")}
        << 320 << true;
}

void TestQuestionTipButton::tipSizeFollowsText()
{
    QFETCH(QStringList, texts);
    QFETCH(int, width);
    QFETCH(bool, wraps);
    QuestionTipButton button(texts, nullptr, Qt::LeftArrow, -1);
    QCOMPARE(button.size(), QSize(14, 14));
    QWidget *tip = button.findChild<QWidget *>(QStringLiteral("questionTip"));
    QVERIFY(!tip->isVisible());
    const QList<QLabel *> labels = tip->findChildren<QLabel *>();
    // One label is made for each text, so an empty list must leave none.
    QCOMPARE(labels.size(), texts.size());
    if (width > 0)
        QCOMPARE(tip->width(), width);
    else
        QVERIFY(tip->width() < 320 && tip->width() > 48);
    for (QLabel *label : labels)
        QCOMPARE(label->wordWrap(), wraps);
    if (texts.isEmpty())
        QCOMPARE(tip->height(), 44);
}

// The arrow points from the tip to the button, so the tip lies on the opposite side: a right arrow
// puts it on the left. The enum travels through the table as an int and is cast back in the test.
void TestQuestionTipButton::placementBesideButton_data()
{
    QTest::addColumn<int>("arrow");
    QTest::addColumn<QString>("side");
    QTest::newRow("right arrow: tip on the left") << int(Qt::RightArrow) << "left";
    QTest::newRow("left arrow: tip on the right") << int(Qt::LeftArrow) << "right";
    QTest::newRow("up arrow: tip below") << int(Qt::UpArrow) << "below";
    QTest::newRow("down arrow: tip above") << int(Qt::DownArrow) << "above";
}

void TestQuestionTipButton::placementBesideButton()
{
    QFETCH(int, arrow);
    QFETCH(QString, side);
    QWidget window;
    window.setGeometry(400, 300, 300, 200);
    auto *button = new QuestionTipButton({QStringLiteral("Help line")}, &window, Qt::ArrowType(arrow), -1);
    button->move(140, 90);
    window.show();
    // Global positions are reliable only once the window is really on the screen, so wait for that
    // before clicking.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(button, Qt::LeftButton);
    QWidget *tip = button->findChild<QWidget *>(QStringLiteral("questionTip"));
    QVERIFY(tip->isVisible());
    // The centre is read back from the window rather than computed from 400 and 140, since the
    // window system may place the window elsewhere. For a 14 pixel button rect().center() is (6,
    // 6), because QRect rounds down.
    const QPoint c = button->mapToGlobal(button->rect().center());
    const int tw = tip->width(), th = tip->height();
    // The tip's own size is used because the text width varies with the font. Sideways the gap
    // from the centre is 14 + 4 = 18; below it is 10 and above it is 12. Forgetting to subtract tw
    // or th on the left or above would lay the tip over the button.
    const QMap<QString, QPoint> expected{
        {QStringLiteral("left"), QPoint(c.x() - tw - 14 - 4, c.y() - th / 2)},
        {QStringLiteral("right"), QPoint(c.x() + 14 + 4, c.y() - th / 2)},
        {QStringLiteral("below"), QPoint(c.x() - tw / 2, c.y() + 10)},
        {QStringLiteral("above"), QPoint(c.x() - tw / 2, c.y() - th - 12)},
    };
    QCOMPARE(tip->pos(), expected.value(side));
}

// A second hover while the tip is open must leave it where it is. The button is moved in between,
// so placing the tip again would give a different position and fail the comparison.
void TestQuestionTipButton::openTipIsNotMovedAgain()
{
    QWidget window;
    window.setGeometry(400, 300, 300, 200);
    auto *button = new QuestionTipButton({QStringLiteral("Help")}, &window, Qt::UpArrow, -1);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QEvent enter(QEvent::HoverEnter);
    QApplication::sendEvent(button, &enter);
    const QPoint first = button->findChild<QWidget *>(QStringLiteral("questionTip"))->pos();
    button->move(100, 100);
    QApplication::sendEvent(button, &enter);
    QCOMPARE(button->findChild<QWidget *>(QStringLiteral("questionTip"))->pos(), first);
}

void TestQuestionTipButton::tipHidesOnLeaveOrFocusLoss()
{
    // A new button is made for each event type, so the second round starts with a closed tip.
    for (const QEvent::Type type : {QEvent::Leave, QEvent::FocusOut}) {
        QuestionTipButton button({QStringLiteral("Help")}, nullptr, Qt::UpArrow, -1);
        QEvent enter(QEvent::HoverEnter);
        QApplication::sendEvent(&button, &enter);
        QVERIFY(button.findChild<QWidget *>(QStringLiteral("questionTip"))->isVisible());
        if (type == QEvent::FocusOut) {
            // Focus handlers receive a QFocusEvent, so a plain QEvent with that type would be cast
            // to a class it is not. Leave has no such need and uses a plain QEvent.
            QFocusEvent focus(QEvent::FocusOut);
            QApplication::sendEvent(button.findChild<QWidget *>(QStringLiteral("questionTip")), &focus);
        } else {
            QEvent leave(type);
            QApplication::sendEvent(button.findChild<QWidget *>(QStringLiteral("questionTip")), &leave);
        }
        QVERIFY(!button.findChild<QWidget *>(QStringLiteral("questionTip"))->isVisible());
    }
}

OCUVI_TEST_CLASS(TestQuestionTipButton)
#include "tst_questiontipbutton.moc"
