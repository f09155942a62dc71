/*
 * Drives NewRecordBtn widgets with Qt Test and checks what a click emits, which state number from
 * 1 to 4 results, and what the caption, images and tooltips show. The inner buttons are found by
 * object name, and the state number is read through NewRecordBtnTestAccess. initTestCase has to
 * come first, because the expected captions and tooltips are English text. A function ending in
 * _data supplies rows, and Qt Test runs the function it is named after once per row. Each test
 * builds its own button, so no state number carries over.
 */
#include "studiodesk/toolbar/NewRecordBtn.h"

#include "MessageCapture.h"
#include "NewRecordBtnTestAccess.h"
#include "SettingsDataManager.h"
#include "StudioTestHome.h"
#include "TestSuite.h"
#include "ToolTipProbe.h"
#include "vyocommonlib/widgets/CustomPictureBtn.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

class TestNewRecordBtn : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void clickByState_data();
    void clickByState();
    void unknownStatesChangeNothing();
    void blockWindowSwallowsClicks();
    void idleResetsTimeText();
    void fullScreenForms_data();
    void fullScreenForms();
    void disabledImageFollowsEnableCalls();
    void toolTipOnlyInFullScreen();
};

void TestNewRecordBtn::initTestCase()
{
    // QVERIFY returns from the function on failure, so the language is not written unless the
    // isolation check has passed. A failed initTestCase also keeps Qt Test from running the test
    // slots.
    QVERIFY(settingsStoreIsIsolated());
    QVERIFY(SettingsDataManager::Instance()->setLanguage(QStringLiteral("en")));
}

void TestNewRecordBtn::clickByState_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("emitted");
    QTest::addColumn<int>("next");

    // Of these rows only an accepted start moves the state, from 1 to 2. The other clicks emit
    // their signal and leave the number alone, and accept has no effect in the rows for 2 to 4.
    QTest::newRow("1, start taken") << 1 << true << "start" << 2;
    QTest::newRow("1, start refused") << 1 << false << "start" << 1;
    QTest::newRow("2 cancels") << 2 << false << "cancel" << 2;
    QTest::newRow("3 continues") << 3 << false << "continue" << 3;
    QTest::newRow("4 pauses") << 4 << false << "pause" << 4;
}

void TestNewRecordBtn::clickByState()
{
    QFETCH(int, state);
    QFETCH(bool, accept);
    QFETCH(QString, emitted);
    QFETCH(int, next);

    NewRecordBtn button;
    button.setRecordBtnType(state);
    QStringList seen;
    // The answer travels back through the bool reference, so the lambda has to run inside the
    // emit. A queued call would come too late for the button to read bRet.
    connect(&button, &NewRecordBtn::sig_toStartRecord, this, [&](bool &bRet) {
        seen << "start";
        bRet = accept;
    }, Qt::DirectConnection);
    connect(&button, &NewRecordBtn::sig_toCancelRecord, this, [&] { seen << "cancel"; });
    connect(&button, &NewRecordBtn::sig_toContinueRecord, this, [&] { seen << "continue"; });
    connect(&button, &NewRecordBtn::sig_toPauseRecord, this, [&] { seen << "pause"; });

    button.findChild<QPushButton *>(QStringLiteral("newrecordbtn"))->click();
    QCOMPARE(seen, QStringList{emitted});
    QCOMPARE(NewRecordBtnTestAccess::recordBtnType(button), next);
    // The caption acts like the icon.
    button.findChild<QPushButton *>(QStringLiteral("newtoolbarbtntext"))->click();
    // In the "start taken" row the icon click has moved 1 to 2, so the caption click emits
    // "cancel" and not a second "start". The count is 2 in all rows, whatever the second text is.
    QCOMPARE(seen.size(), 2);
}

void TestNewRecordBtn::unknownStatesChangeNothing()
{
    NewRecordBtn button;
    button.setRecordBtnType(4);
    auto *icon = button.findChild<QPushButton *>(QStringLiteral("newrecordbtn"));
    // 0 and 5 lie just outside the range 1 to 4. Starting from 4 tells an ignored value apart from
    // a fallback to 1.
    for (int state : {0, 5}) {
        button.setRecordBtnType(state);
        QCOMPARE(NewRecordBtnTestAccess::recordBtnType(button), 4);
        QCOMPARE(icon->property("btntype").toString(), QStringLiteral("4"));
    }
}

void TestNewRecordBtn::blockWindowSwallowsClicks()
{
    NewRecordBtn button;
    button.setRecordBtnType(4);
    QSignalSpy pause(&button, &NewRecordBtn::sig_toPauseRecord);
    button.setBtnUpResponseForOneSecond();
    MessageCapture log;
    button.slot_btnClicked();
    // Clicks at 0 ms and after 1000 ms are dropped, and one after about 1600 ms passes, so the
    // window must last a little longer than the second in its name.
    QTest::qWait(1000);
    button.slot_btnClicked();
    QCOMPARE(pause.count(), 0);
    QCOMPARE(log.count(QStringLiteral("slot_btnClicked")), 0);
    QTest::qWait(600);
    button.slot_btnClicked();
    QCOMPARE(pause.count(), 1);
}

void TestNewRecordBtn::idleResetsTimeText()
{
    NewRecordBtn button;
    auto *caption = button.findChild<QPushButton *>(QStringLiteral("newtoolbarbtntext"));
    button.setRecordBtnType(4);
    button.setTimeText(QStringLiteral("00:01:05"));
    QCOMPARE(caption->text(), QStringLiteral("00:01:05"));
    button.setRecordBtnType(1);
    QCOMPARE(caption->text(), QStringLiteral("Record"));
    button.setTimeText(QStringLiteral("00:00:09"));
    QCOMPARE(caption->text(), QStringLiteral("00:00:09"));   // replaced in any state
    // Setting 1 while already in 1 must still do the reset: it drops the "00:00:09" written above,
    // and state 3 then starts from "00:00:00".
    button.setRecordBtnType(1);
    button.setRecordBtnType(3);
    QCOMPARE(caption->text(), QStringLiteral("00:00:00"));
}

void TestNewRecordBtn::fullScreenForms_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("wide");
    QTest::newRow("1") << 1 << false;
    QTest::newRow("2") << 2 << false;
    QTest::newRow("3") << 3 << true;
    QTest::newRow("4") << 4 << true;
}

void TestNewRecordBtn::fullScreenForms()
{
    QFETCH(int, state);
    QFETCH(bool, wide);
    QWidget window;
    auto *button = new NewRecordBtn(&window);
    // isVisible() is true only when the ancestors are shown too, so without this the visibility
    // checks below could not succeed. The window owns the button and deletes it.
    window.show();
    button->setRecordBtnType(state);
    button->setFullScreenMode(true);
    auto *icon = button->findChild<QPushButton *>(QStringLiteral("newrecordbtn"));
    auto *caption = button->findChild<QPushButton *>(QStringLiteral("newtoolbarbtntext"));
    auto *pill = button->findChild<CustomPictureBtn *>(QStringLiteral("newrecordbtnwhenfullscreen"));
    QCOMPARE(button->size(), QSize(125, 60));
    QVERIFY(!caption->isVisible());
    QCOMPARE(icon->isVisible(), !wide);
    QCOMPARE(pill->isVisible(), wide);

    button->setFullScreenMode(false);
    QCOMPARE(button->size(), QSize(80, 82));
    QVERIFY(caption->isVisible() && icon->isVisible() && !pill->isVisible());
}

void TestNewRecordBtn::disabledImageFollowsEnableCalls()
{
    const QString folder = QStringLiteral(":/newtoolbar/resources/newui/newtoolbar/");
    NewRecordBtn button;
    button.setRecordBtnType(4);
    button.setBtnEnableState(false);
    QCOMPARE(NewRecordBtnTestAccess::fullScreenImagePath(button), folder + "stoprecord_fullscreen_disabled.png");
    // The state change picks the plain image although the button was not enabled again in between.
    // The disabled image comes back with the next setBtnEnableState(false), even though that
    // repeats the earlier value.
    button.setRecordBtnType(3);
    QCOMPARE(NewRecordBtnTestAccess::fullScreenImagePath(button), folder + "continuerecord_fullscreen.png");
    button.setBtnEnableState(false);
    QCOMPARE(NewRecordBtnTestAccess::fullScreenImagePath(button), folder + "continuerecord_fullscreen_disabled.png");
    button.setBtnEnableState(true);
    QCOMPARE(NewRecordBtnTestAccess::fullScreenImagePath(button), folder + "continuerecord_fullscreen.png");
}

void TestNewRecordBtn::toolTipOnlyInFullScreen()
{
    QWidget window;
    auto *button = new NewRecordBtn(&window);
    window.show();
    auto *icon = button->findChild<QPushButton *>(QStringLiteral("newrecordbtn"));
    // Read from the settings, so the expected texts hold for whatever hot key is configured.
    const QString hotKey = SettingsDataManager::Instance()->getRecordHotKey();
    QCOMPARE(toolTipAfterEnter(icon), QString());
    button->setFullScreenMode(true);
    QCOMPARE(toolTipAfterEnter(icon), QStringLiteral("Start Recording ") + hotKey);
    // The tooltip is one shared instance, so it is dismissed here before state 4 swaps the icon
    // for the wide button.
    leave(icon);
    QVERIFY(!QCustomToolTip::instance()->isVisible());
    button->setRecordBtnType(4);
    auto *pill = button->findChild<CustomPictureBtn *>(QStringLiteral("newrecordbtnwhenfullscreen"));
    QCOMPARE(toolTipAfterEnter(pill), QStringLiteral("Stop Recording ") + hotKey);
    leave(pill);
}

OCUVI_TEST_CLASS(TestNewRecordBtn)
#include "tst_newrecordbtn.moc"
