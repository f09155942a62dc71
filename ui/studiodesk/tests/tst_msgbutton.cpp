// The notifications button's unread badge: width and text by count, hidden
// at 0, and both buttons report the click.
#include "TestSuite.h"
#include "studiodesk/messagecenter/MsgBtnWithNumber.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

// Shows a real MsgBtnWithNumber and reads its badge through the child push button named
// "messageBadge". One table feeds counts to setMsgCount() and compares the badge's visibility,
// width and text; the other tests show and hide the badge by hand and click the child buttons.
// Each test builds its own button, so no count carries over.
class TestMsgButton : public QObject
{
    Q_OBJECT

private slots:
    void badgeByCount_data();
    void badgeByCount();
    void visibilityKeepsTheCount();
    void eitherButtonClicks();
};

void TestMsgButton::badgeByCount_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << false << 0 << "";
    QTest::newRow("-1") << -1 << false << 0 << "";
    QTest::newRow("1") << 1 << true << 9 << "1";
    QTest::newRow("9") << 9 << true << 9 << "9";
    QTest::newRow("10") << 10 << true << 14 << "10";
    QTest::newRow("99") << 99 << true << 14 << "99";
    // Only the badge is capped: msgCount() must still return 100, while the text stays "99" at the
    // two-digit width of 14.
    QTest::newRow("100") << 100 << true << 14 << "99";
    QTest::newRow("5000") << 5000 << true << 14 << "99";
}

void TestMsgButton::badgeByCount()
{
    QFETCH(int, count);
    QFETCH(bool, shown);
    QFETCH(int, width);
    QFETCH(QString, text);
    MsgBtnWithNumber button;
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QCOMPARE(button.size(), QSize(22, 24));
    button.setMsgCount(count);
    QCOMPARE(button.msgCount(), count);
    auto *badge = button.findChild<QPushButton *>(QStringLiteral("messageBadge"));
    QCOMPARE(badge->isVisible(), shown);
    // A hidden badge's width and text are not compared, so the 0 and "" in those rows are fillers.
    if (shown) {
        QCOMPARE(badge->width(), width);
        QCOMPARE(badge->text(), text);
    }
}

void TestMsgButton::visibilityKeepsTheCount()
{
    MsgBtnWithNumber button;
    button.show();
    button.setMsgCount(12);
    button.setMsgCount(0);
    button.setCountVisible(true);
    auto *badge = button.findChild<QPushButton *>(QStringLiteral("messageBadge"));
    QVERIFY(badge->isVisible());
    // The zero hid the badge without rewriting its text, so showing it again brings back the 12
    // although msgCount() is 0.
    QCOMPARE(badge->text(), QStringLiteral("12"));
    QCOMPARE(button.msgCount(), 0);
    button.setCountVisible(false);
    QVERIFY(!badge->isVisible());
}

void TestMsgButton::eitherButtonClicks()
{
    MsgBtnWithNumber button;
    button.show();
    button.setMsgCount(3);
    QSignalSpy clicks(&button, &MsgBtnWithNumber::sig_msgBtnClicked);
    for (QPushButton *child : button.findChildren<QPushButton *>())
        QTest::mouseClick(child, Qt::LeftButton);
    QCOMPARE(clicks.count(), 2);
}

OCUVI_TEST_CLASS(TestMsgButton)
#include "tst_msgbutton.moc"
