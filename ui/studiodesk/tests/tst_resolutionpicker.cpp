/*
 * Drives the resolution picker through its stored choice, row clicks, window deactivation and
 * mouse presses, checking when it stays open and when it deletes itself. The tests put a choice in
 * the shared settings store before building a picker, which reads it to mark a row. Each picker is
 * held in a QPointer, so its own deletion shows as null. Checks for survival first flush deferred
 * deletes, while checks for closing wait with the event loop running.
 */
#include "studiodesk/toolbar/NewResolutionSelectWidget.h"
#include "studiodesk/toolbar/ResolutionItemBtn.h"

#include "SettingsDataManager.h"
#include "StudioTestHome.h"
#include "TestSuite.h"

#include <QCursor>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Matches the row's whole text, such as "720p*15FPS", and gives null when no row carries it, so
// callers name a row the picker must have.
ResolutionItemBtn *row(NewResolutionSelectWidget *picker, const QString &text)
{
    const QList<ResolutionItemBtn *> rows = picker->findChildren<ResolutionItemBtn *>();
    for (ResolutionItemBtn *item : rows) {
        if (item->itemText() == text)
            return item;
    }
    return nullptr;
}

} // namespace

class TestResolutionPicker : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void opensWithStoredChoice_data();
    void opensWithStoredChoice();
    void markedRowIsSilent();
    void otherRowEmitsOnceAndCloses();
    void deactivationOverButtonKeepsIt();
    void pressElsewhereClosesIt_data();
    void pressElsewhereClosesIt();
};

void TestResolutionPicker::initTestCase()
{
    // Later tests write to the settings store; a failure here makes Qt Test skip them, so they
    // write only to an isolated store.
    QVERIFY(settingsStoreIsIsolated());
}

void TestResolutionPicker::opensWithStoredChoice_data()
{
    QTest::addColumn<int>("resolutionType");
    QTest::addColumn<int>("fpsType");
    QTest::addColumn<QString>("marked");
    QTest::newRow("1080p, 15") << 1 << 0 << "1080p*15FPS";
    QTest::newRow("1080p, 30") << 1 << 1 << "1080p*30FPS";
    QTest::newRow("720p, 30") << 0 << 1 << "720p*30FPS";
    // Values outside the known types fall back to the lowest pair, 0 and 0, rather than leaving no
    // row marked.
    QTest::newRow("out of range") << 7 << 5 << "720p*15FPS";
}

void TestResolutionPicker::opensWithStoredChoice()
{
    QFETCH(int, resolutionType);
    QFETCH(int, fpsType);
    QFETCH(QString, marked);
    SettingsDataManager::Instance()->setUserResolutionType(resolutionType);
    SettingsDataManager::Instance()->setUserFpsType(fpsType);
    QPointer<NewResolutionSelectWidget> picker = new NewResolutionSelectWidget;
    QCOMPARE(picker->size(), QSize(160, 166));
    QCOMPARE(picker->currentItem(), marked);
    // Two resolutions by two frame rates make four rows.
    QCOMPARE(picker->findChildren<ResolutionItemBtn *>().size(), 4);
    delete picker;
}

void TestResolutionPicker::markedRowIsSilent()
{
    SettingsDataManager::Instance()->setUserResolutionType(1);
    SettingsDataManager::Instance()->setUserFpsType(1);
    QPointer<NewResolutionSelectWidget> picker = new NewResolutionSelectWidget;
    picker->show();
    QSignalSpy changed(picker.data(), &NewResolutionSelectWidget::sig_resolutionChanged);
    row(picker, QStringLiteral("1080p*30FPS"))->click();
    // A deletion asked for with deleteLater would still be pending after the click; running it now
    // lets the next check see it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(picker);
    QVERIFY(picker->isVisible());
    QCOMPARE(changed.count(), 0);
    delete picker;
}

void TestResolutionPicker::otherRowEmitsOnceAndCloses()
{
    // Stores no choice itself: the row clicked below must not be the marked one, and in declared
    // order the test before leaves 1080p at 30 stored.
    QPointer<NewResolutionSelectWidget> picker = new NewResolutionSelectWidget;
    picker->show();
    QStringList chosen;
    connect(picker, &NewResolutionSelectWidget::sig_resolutionChanged, this,
            [&](const QString &text) { chosen << text; });
    row(picker, QStringLiteral("720p*15FPS"))->click();
    // The slot runs inside click(), so the list is already complete; comparing all of it checks
    // both the text and that it came once.
    QCOMPARE(chosen, QStringList{"720p*15FPS"});
    QTRY_VERIFY(picker.isNull());
}

void TestResolutionPicker::deactivationOverButtonKeepsIt()
{
    QPointer<NewResolutionSelectWidget> picker = new NewResolutionSelectWidget;
    picker->show();
    const QPoint cursor = QCursor::pos();
    // The point is the button's top left corner on the screen, which puts the cursor at x offset
    // 92, the last of the 93 pixels counted from 0.
    picker->setButtonArea(cursor - QPoint(92, 0));
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(picker, &deactivate);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(picker && picker->isVisible());

    // One pixel right of the button's left 93 pixels the picker goes.
    picker->setButtonArea(cursor - QPoint(93, 0));
    QApplication::sendEvent(picker, &deactivate);
    QTRY_VERIFY(picker.isNull());
}

void TestResolutionPicker::pressElsewhereClosesIt_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("closes");
    QTest::newRow("another window") << "window" << true;
    QTest::newRow("the resolution button") << "button" << false;
    QTest::newRow("the picker") << "picker" << false;
}

// Without a window manager nothing deactivates the picker: a press elsewhere
// in the studio closes it all the same, and still reaches what it was aimed at.
void TestResolutionPicker::pressElsewhereClosesIt()
{
    QFETCH(QString, where);
    QFETCH(bool, closes);
    QWidget studio;
    studio.setGeometry(100, 100, 400, 300);
    studio.show();
    QVERIFY(QTest::qWaitForWindowExposed(&studio));
    QPointer<NewResolutionSelectWidget> picker = new NewResolutionSelectWidget;
    // The studio spans x 100 to 499, so the picker at 700 does not overlap it.
    picker->move(700, 100);
    picker->show();
    QVERIFY(QTest::qWaitForWindowExposed(picker));
    const QPoint aimed(50, 40);
    // In the button case the press lands 20 right and 10 down inside the button; otherwise the
    // button starts at (300, 250), well away from the press at (50, 40).
    picker->setButtonArea(studio.mapToGlobal(where == "button" ? aimed - QPoint(20, 10) : QPoint(300, 250)));
    QWidget *target = where == "picker" ? static_cast<QWidget *>(picker) : &studio;
    int pressed = 0;
    // Adds one for each press and returns false, so the event still goes on to the target.
    struct PressCount : QObject
    {
        int *count;
        explicit PressCount(int *c) : count(c) {}
        bool eventFilter(QObject *, QEvent *event) override
        {
            *count += event->type() == QEvent::MouseButtonPress;
            return false;
        }
    } counter(&pressed);
    target->installEventFilter(&counter);
    QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, aimed);
    QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, aimed);
    QCOMPARE(pressed, 1);
    if (closes) {
        QTRY_VERIFY(picker.isNull());
        return;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(picker && picker->isVisible());
    delete picker;
}

OCUVI_TEST_CLASS(TestResolutionPicker)
#include "tst_resolutionpicker.moc"
