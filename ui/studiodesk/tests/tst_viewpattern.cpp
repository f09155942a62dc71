// The view chooser: checked options from the settings, the orientation
// locked while a recording runs, and the delayed report of a click.
#include "StudioTestHome.h"
#include "studiodesk/VirtualButton.h"
#include "VirtualButtonTestAccess.h"
#include "studiodesk/recordmanager/recordVideoManager.h"
#include "studiodesk/sceneshow/ViewPatternWidget.h"

#include "studiodesk/BridgeConnector.h"
#include "SettingsDataManager.h"
#include "TestSuite.h"

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The press and release are delivered before this returns, so callers can check the immediate
// effects before the event loop runs again.
void clickPattern(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

// The icon of an option is its first label.
QLabel *iconOf(VirtualButton *option)
{
    // value(0) gives a null pointer for an option without labels, where first() would fail an
    // assertion.
    return option->findChildren<QLabel *>().value(0);
}

} // namespace

// The chooser takes its state from application-wide singletons, so a test sets them before it
// builds a chooser.
class TestViewPattern : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void orientationLockedWhileRecording();
    void clickHidesThenReports_data();
    void clickHidesThenReports();
    void deletedChooserReportsNothing();
    void checkedOptionStaysOpen();
    void statusChangeLocksUncheckedOrientation();
    void buttonChecksItselfOnce();
};

void TestViewPattern::initTestCase()
{
    // These tests write settings, so they must not reach the user's own store. A failure here
    // keeps Qt Test from running the other tests.
    QVERIFY(settingsStoreIsIsolated());
}

void TestViewPattern::cleanup()
{
    // Runs after each test and each data row, even a failed one, so a recording flag or a view
    // setting can't leak into the next chooser.
    recordVideoManager::getInstance()->setIsInRecordingLogic(false);
    recordVideoManager::getInstance()->setIsInPushStreamingLogic(false);
    SettingsDataManager::Instance()->setZoomView(false);
    SettingsDataManager::Instance()->setViewPortrait(false);
}

void TestViewPattern::orientationLockedWhileRecording()
{
    // Set before the chooser is built, so this covers the lock applied at construction. Landscape
    // is the checked orientation and stays enabled; the unchecked portrait option is the one
    // locked.
    recordVideoManager::getInstance()->setIsInRecordingLogic(true);
    ViewPatternWidget chooser;
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    QCOMPARE(chooser.size(), QSize(380, 426));
    QVERIFY(chooser.findChild<VirtualButton *>(QStringLiteral("LandscapeView"))->isChecked());
    QVERIFY(!VirtualButtonTestAccess::isButtonEnabled(*chooser.findChild<VirtualButton *>(QStringLiteral("PortraitView"))));
    QVERIFY(VirtualButtonTestAccess::isButtonEnabled(*chooser.findChild<VirtualButton *>(QStringLiteral("LandscapeView"))));
    QLabel *icon = iconOf(chooser.findChild<VirtualButton *>(QStringLiteral("PortraitView")));
    QVERIFY(icon && !icon->isEnabled());
    // The greyed picture comes from the label's style sheet for its disabled state, while
    // currentSvg still names the normal icon.
    QVERIFY(icon->styleSheet().contains("QLabel:disabled{background:transparent; image:url(:/resources/surface/usher/portrait_d.svg);}"));
    QCOMPARE(chooser.findChild<VirtualButton *>(QStringLiteral("PortraitView"))->currentSvg(), QStringLiteral(":/resources/surface/usher/orientation_normal.svg"));

    QSignalSpy orientation(&chooser, &ViewPatternWidget::signalViewPatternChanged);
    clickPattern(chooser.findChild<VirtualButton *>(QStringLiteral("PortraitView")));
    // A report would come with a delay, so a count taken right after the click would be 0 even if
    // one were on its way.
    QTest::qWait(120);
    QVERIFY(chooser.isVisible());
    QVERIFY(!chooser.findChild<VirtualButton *>(QStringLiteral("PortraitView"))->isChecked());
    QCOMPARE(orientation.count(), 0);
}

void TestViewPattern::clickHidesThenReports_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<bool>("zoomSignal");
    QTest::addColumn<bool>("value");
    QTest::newRow("full screen") << "full" << true << true;
    QTest::newRow("portrait") << "portrait" << false << true;
}

void TestViewPattern::clickHidesThenReports()
{
    QFETCH(QString, option);
    QFETCH(bool, zoomSignal);
    QFETCH(bool, value);
    ViewPatternWidget chooser;
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    VirtualButton *clicked = option == "full" ? chooser.findChild<VirtualButton *>(QStringLiteral("FullView")) : chooser.findChild<VirtualButton *>(QStringLiteral("PortraitView"));
    VirtualButton *other = option == "full" ? chooser.findChild<VirtualButton *>(QStringLiteral("DefaultView")) : chooser.findChild<VirtualButton *>(QStringLiteral("LandscapeView"));
    QSignalSpy zoom(&chooser, &ViewPatternWidget::signalZoomView);
    QSignalSpy orientation(&chooser, &ViewPatternWidget::signalViewPatternChanged);
    // Each row names the one signal it expects. Both are watched, so the sum at the end shows that
    // the other stayed silent.
    QSignalSpy &expected = zoomSignal ? zoom : orientation;

    clickPattern(clicked);
    QVERIFY(clicked->isChecked());
    QVERIFY(!other->isChecked());
    QVERIFY(!chooser.isVisible());
    // The chooser is already hidden but nothing has been reported: the signal needs the event
    // loop, which the next line runs until the count reaches 1.
    QCOMPARE(expected.count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(expected.count(), 1, TestSuite::guardMs(10000));
    QCOMPARE(expected.at(0).at(0).toBool(), value);
    QCOMPARE(zoom.count() + orientation.count(), 1);
}

void TestViewPattern::deletedChooserReportsNothing()
{
    // Built on the heap so that it can be deleted between the click and the delayed report.
    auto *chooser = new ViewPatternWidget;
    chooser->show();
    QVERIFY(QTest::qWaitForWindowExposed(chooser));
    int reports = 0;
    QObject context;
    // The receiver is a separate object that outlives the chooser, so a late report would still be
    // counted.
    connect(chooser, &ViewPatternWidget::signalZoomView, &context, [&reports] { ++reports; });
    clickPattern(chooser->findChild<VirtualButton *>(QStringLiteral("FullView")));
    delete chooser;
    // Long enough for a pending report to fire if deletion had not cancelled it.
    QTest::qWait(150);
    QCOMPARE(reports, 0);
}

void TestViewPattern::checkedOptionStaysOpen()
{
    // Full view is the checked option from the start, so clicking it changes nothing: the chooser
    // neither hides nor reports.
    SettingsDataManager::Instance()->setZoomView(true);
    ViewPatternWidget chooser;
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    QVERIFY(chooser.findChild<VirtualButton *>(QStringLiteral("FullView"))->isChecked());
    QVERIFY(!chooser.findChild<VirtualButton *>(QStringLiteral("DefaultView"))->isChecked());
    QSignalSpy zoom(&chooser, &ViewPatternWidget::signalZoomView);
    clickPattern(chooser.findChild<VirtualButton *>(QStringLiteral("FullView")));
    QTest::qWait(120);
    QVERIFY(chooser.isVisible());
    QCOMPARE(zoom.count(), 0);
}

void TestViewPattern::statusChangeLocksUncheckedOrientation()
{
    SettingsDataManager::Instance()->setViewPortrait(true);
    ViewPatternWidget chooser;
    QVERIFY(VirtualButtonTestAccess::isButtonEnabled(*chooser.findChild<VirtualButton *>(QStringLiteral("LandscapeView"))));
    // The lock also reaches a chooser that is already built. It is applied even though the signal
    // carries false, and again spares the checked orientation, here portrait.
    emit BridgeConnector::getInstance()->signalPushStreamStatusChanged(false);
    QVERIFY(!VirtualButtonTestAccess::isButtonEnabled(*chooser.findChild<VirtualButton *>(QStringLiteral("LandscapeView"))));
    QVERIFY(VirtualButtonTestAccess::isButtonEnabled(*chooser.findChild<VirtualButton *>(QStringLiteral("PortraitView"))));
    QVERIFY(!iconOf(chooser.findChild<VirtualButton *>(QStringLiteral("LandscapeView")))->isEnabled());
}

void TestViewPattern::buttonChecksItselfOnce()
{
    const QString folder = QStringLiteral(":/resources/surface/usher/");
    VirtualButton button(folder + "zoom_normal.svg", folder + "zoom_hover.svg", folder + "zoom_checked.svg",
                         folder + "landscape_d.svg");
    button.resize(40, 20);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QSignalSpy clicks(&button, &VirtualButton::signalClicked);
    clickPattern(&button);
    // The first click checks the button, and a click on a checked button is not signalled, so the
    // count stays at 1.
    clickPattern(&button);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(button.currentSvg(), folder + "zoom_checked.svg");
    button.setButtonEnabled(false);
    // For a button disabled directly, currentSvg does switch to the disabled picture.
    QCOMPARE(button.currentSvg(), folder + "landscape_d.svg");
    button.setButtonEnabled(true);
    // A release a drag away is no click.
    button.setChecked(false);
    // Both points lie inside the 40 x 20 button, so it is the distance between them that rules out
    // a click. The later click shows that the abandoned press left nothing behind.
    QTest::mousePress(&button, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    QTest::mouseRelease(&button, Qt::LeftButton, Qt::NoModifier, QPoint(38, 18));
    QCOMPARE(clicks.count(), 1);
    clickPattern(&button);
    QCOMPARE(clicks.count(), 2);
}

OCUVI_TEST_CLASS(TestViewPattern)
#include "tst_viewpattern.moc"
