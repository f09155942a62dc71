#include "VyoBasicWidgets/expansionScreen/ExpansionScreenButton.h"
#include "VyoBasicWidgets/expansionScreen/ExtendedScreenEffectTip.h"
#include "VyoBasicWidgets/expansionScreen/ExtenedPageSwitch.h"
#include "VyoBasicWidgets/expansionScreen/ExtenedPageSwitchUnable.h"

#include "ManualAnimationClock.h"
#include "TestSuite.h"

#include <QFontMetrics>
#include <QLabel>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

class TestExpansionButtons : public QObject
{
    Q_OBJECT

private slots:
    void pageSwitch_data();
    void pageSwitch();
    void pageSwitchButtonsOnlyReport();
    void disabledIndicator_data();
    void disabledIndicator();
    void screenButtonPictures();
    void effectTipSweepsTwiceThenEnds();
};

void TestExpansionButtons::pageSwitch_data()
{
    QTest::addColumn<int>("minPage");
    QTest::addColumn<int>("maxPage");
    QTest::addColumn<bool>("current");   // setCurrentPage, else setPage
    QTest::addColumn<double>("page");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("previous");
    QTest::addColumn<bool>("next");
    QTest::newRow("first page") << 0 << 49 << false << 0.0 << "0 / 50" << false << true;
    QTest::newRow("half page") << 0 << 49 << false << 12.5 << "12.5 / 50" << true << true;
    QTest::newRow("last step counts as 49") << 0 << 49 << false << 48.7 << "49 / 50" << true << false;
    QTest::newRow("beyond the end") << 0 << 49 << false << 60.0 << "49 / 50" << true << false;
    QTest::newRow("rule for 49 needs 49 as end") << 0 << 20 << false << 19.7 << "19.7 / 50" << true << true;
    QTest::newRow("current, whole page") << 0 << 49 << true << 3.0 << "3 / 49" << true << true;
    QTest::newRow("current, below the start") << 0 << 49 << true << -1.0 << "0 / 49" << false << true;
    QTest::newRow("current, one page only") << 5 << 5 << true << 5.0 << "5 / 5" << false << false;
}

void TestExpansionButtons::pageSwitch()
{
    QFETCH(int, minPage);
    QFETCH(int, maxPage);
    QFETCH(bool, current);
    QFETCH(double, page);
    QFETCH(QString, text);
    QFETCH(bool, previous);
    QFETCH(bool, next);
    ExtenedPageSwitch pages;
    QCOMPARE(pages.size(), QSize(147, 36));
    QCOMPARE(pages.objectName(), QStringLiteral("ExtenedPageSwitch"));
    pages.setMinPage(minPage);
    pages.setMaxPage(maxPage);
    if (current)
        pages.setCurrentPage(page);
    else
        pages.setPage(page);
    QCOMPARE(pages.label()->text(), text);
    QCOMPARE(pages.findChild<QToolButton *>(QStringLiteral("prePageBtn"))->isEnabled(), previous);
    QCOMPARE(pages.findChild<QToolButton *>(QStringLiteral("nextPageBtn"))->isEnabled(), next);
}

void TestExpansionButtons::pageSwitchButtonsOnlyReport()
{
    ExtenedPageSwitch pages;
    pages.setPage(3);
    QSignalSpy next(&pages, &ExtenedPageSwitch::nextPageBtn);
    QSignalSpy previous(&pages, &ExtenedPageSwitch::prePageBtn);
    pages.show();
    QTest::mouseClick(pages.findChild<QToolButton *>(QStringLiteral("nextPageBtn")), Qt::LeftButton);
    QTest::mouseClick(pages.findChild<QToolButton *>(QStringLiteral("prePageBtn")), Qt::LeftButton);
    QCOMPARE(next.count(), 1);
    QCOMPARE(previous.count(), 1);
    QCOMPARE(pages.label()->text(), QStringLiteral("3 / 50"));
    pages.setPage(0);
    QTest::mouseClick(pages.findChild<QToolButton *>(QStringLiteral("prePageBtn")), Qt::LeftButton);
    QCOMPARE(previous.count(), 1);
}

void TestExpansionButtons::disabledIndicator_data()
{
    QTest::addColumn<bool>("current");
    QTest::addColumn<double>("page");
    QTest::addColumn<QString>("text");
    QTest::newRow("48.8 shows as 49") << false << 48.8 << "49 / 50";
    QTest::newRow("48.7 stays") << false << 48.7 << "48.7 / 50";
    QTest::newRow("current") << true << 7.0 << "7 / 49";
}

void TestExpansionButtons::disabledIndicator()
{
    QFETCH(bool, current);
    QFETCH(double, page);
    QFETCH(QString, text);
    ExtenedPageSwitchUnable indicator;
    QVERIFY(!indicator.isEnabled());
    QCOMPARE(indicator.size(), QSize(96, 36));
    QCOMPARE(indicator.findChild<QLabel *>(QStringLiteral("label"))->width(), 76);
    if (current)
        indicator.setCurrentPage(page);
    else
        indicator.setPage(page);
    QCOMPARE(indicator.findChild<QLabel *>(QStringLiteral("label"))->text(), text);
}

void TestExpansionButtons::screenButtonPictures()
{
    ExpansionScreenButton button;
    QCOMPARE(button.size(), QSize(48, 48));
    const auto shot = [&button] {
        QImage image(button.size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        button.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        return image;
    };
    // The disc, and the message picture's red dot at its top right.
    const QPoint dot(6 + 31, 6 + 3);
    QCOMPARE(shot().pixelColor(24, 3).name(), QStringLiteral("#404040"));
    QCOMPARE(shot().pixelColor(dot).name(), QStringLiteral("#404040"));
    button.onExpansionDataChanged(true, false);
    QCOMPARE(shot().pixelColor(dot).name(), QStringLiteral("#f34336"));
    button.onExpansionDataChanged(false, true);
    QCOMPARE(shot().pixelColor(dot).name(), QStringLiteral("#404040"));
    QSignalSpy clicked(&button, &ExpansionScreenButton::sigClientScreenClicked);
    QTest::mousePress(&button, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
}

void TestExpansionButtons::effectTipSweepsTwiceThenEnds()
{
    ManualAnimationClock clock;
    QFont font;
    font.setPixelSize(16);
    const QString text = QStringLiteral("Press to see the other screens");
    const int w = QFontMetrics(font).horizontalAdvance(text) + 48;
    ExtendedScreenEffectTip tip(text);
    tip.show();
    QCOMPARE(tip.size(), QSize(w, 48));
    QSignalSpy ended(&tip, &ExtendedScreenEffectTip::effectEnd);
    QLabel *sweep = tip.findChild<QLabel *>(QStringLiteral("sweepLabel"));
    QCOMPARE(sweep->pos(), QPoint(-46, 0));
    clock.advanceBy(1000);
    QCOMPARE(sweep->x(), (-46 + w + 46) / 2);
    clock.advanceBy(1000);
    QCOMPARE(sweep->pos(), QPoint(w + 46, 0));
    // The second sweep starts from the left a second later.
    QTRY_COMPARE_WITH_TIMEOUT(sweep->x() < 0, true, TestSuite::guardMs(10000));
    clock.advanceBy(2000);
    QCOMPARE(sweep->pos(), QPoint(w + 46, 0));
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, TestSuite::guardMs(20000));
    QVERIFY(tip.isHidden());
}

OCUVI_TEST_CLASS(TestExpansionButtons)
#include "tst_expansionbuttons.moc"
