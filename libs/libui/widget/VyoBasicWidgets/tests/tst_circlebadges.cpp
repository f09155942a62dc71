/*
 * Checks the small round widgets of the circle menu: the chat count badge, the redo panel and the
 * button that brings back the classroom window. Sizes, masks and painted pixels are compared for
 * given scales, while clicks and timer ticks are triggered directly, so no test waits for real
 * time to pass. The timer of the redo panel is reached with findChild, which relies on it being a
 * child of the panel.
 */
#include "VyoBasicWidgets/AdvanceWidget.h"
#include "VyoBasicWidgets/ButtonBackClassroom.h"
#include "VyoBasicWidgets/CircleBarWidget/ChatNumberWidget.h"

#include "TestSuite.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

class TestCircleBadges : public QObject
{
    Q_OBJECT

private slots:
    void chatCount_data();
    void chatCount();
    void chatSizeByScale_data();
    void chatSizeByScale();
    void advanceSizeAndMask_data();
    void advanceSizeAndMask();
    void advanceRedoOnRelease();
    void advanceHidesOnlyWhileVisible();
    void backButtonRestoresWindow();
};

namespace {

QImage renderedBadge(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // DrawChildren is passed without DrawWindowBackground, so child widgets are painted but the
    // window background is not, and the alpha of a pixel tells whether something was drawn there.
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace

void TestCircleBadges::chatCount_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pill");   // 0 shortest, 1 middle, 2 widest
    QTest::newRow("0") << 0 << "0" << 0;
    QTest::newRow("9") << 9 << "9" << 0;
    QTest::newRow("10") << 10 << "10" << 1;
    QTest::newRow("99") << 99 << "99" << 1;
    // From 100 on the text is capped at 99+, while getCount() must still return the full number.
    QTest::newRow("100") << 100 << "99+" << 2;
    QTest::newRow("250") << 250 << "99+" << 2;
    // Negative counts are shown as they are and take the shortest pill, even the long text of the
    // smallest int, so the pill follows the value and not the text length.
    QTest::newRow("-3") << -3 << "-3" << 0;
    QTest::newRow("int max") << std::numeric_limits<int>::max() << "99+" << 2;
    QTest::newRow("int min") << std::numeric_limits<int>::min() << QString::number(std::numeric_limits<int>::min()) << 0;
}

void TestCircleBadges::chatCount()
{
    QFETCH(int, count);
    QFETCH(QString, text);
    QFETCH(int, pill);
    ChatNumberWidget badge({QStringLiteral(":/images/CircleBar/red_dot.svg"), QStringLiteral(":/images/CircleBar/red_dot1.svg")},
                           1.0, nullptr);
    badge.setCount(count);
    QCOMPARE(badge.getCount(), count);
    QCOMPARE(badge.text(), text);
    const QImage image = renderedBadge(badge);
    // The shortest pill ends before x 15, the middle one covers it, only the
    // widest reaches x 1.
    QCOMPARE(qAlpha(image.pixel(15, 6)) > 128, pill >= 1);
    QCOMPARE(qAlpha(image.pixel(1, 6)) > 128, pill == 2);
    QVERIFY(badge.testAttribute(Qt::WA_TransparentForMouseEvents));
}

void TestCircleBadges::chatSizeByScale_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("font");
    QTest::newRow("1.0") << 1.0 << QSize(18, 12) << "font-size:8px";
    // 18 * 1.5 = 27 becomes 28, while the height 12 * 1.5 = 18 and the font 8 * 1.5 = 12 need no
    // rounding.
    QTest::newRow("1.5: 27 rounds up to even") << 1.5 << QSize(28, 18) << "font-size:12px";
}

void TestCircleBadges::chatSizeByScale()
{
    QFETCH(double, scale);
    QFETCH(QSize, size);
    QFETCH(QString, font);
    QWidget parent;
    auto *badge = new ChatNumberWidget({}, scale, &parent);
    QCOMPARE(badge->size(), size);
    QVERIFY(badge->styleSheet().contains(font));
    badge->setNumberShow(false);
    // Asks isHidden() and not isVisible(), because the parent is never shown and its child would
    // count as invisible in either case.
    QVERIFY(badge->isHidden());
    badge->setNumberShow(true);
    QVERIFY(!badge->isHidden());
}

void TestCircleBadges::advanceSizeAndMask_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("side");
    QTest::newRow("1.0") << 1.0 << 46;
    QTest::newRow("1.25") << 1.25 << 56;
    // The side is not simply 46 times the scale: 46 * 1.5 would give 69, not 67.
    QTest::newRow("1.5") << 1.5 << 67;
}

void TestCircleBadges::advanceSizeAndMask()
{
    QFETCH(double, scale);
    QFETCH(int, side);
    AdvanceWidget panel(scale, nullptr);
    QCOMPARE(panel.size(), QSize(side, side));
    QVERIFY(panel.isHidden());
    QVERIFY(panel.mask().contains(QPoint(side / 2, side / 2)));
    // The corner has to lie outside the mask, or the round panel would take clicks there.
    QVERIFY(!panel.mask().contains(QPoint(1, 1)));
    // The pressed look is a different picture.
    const QImage normal = renderedBadge(panel);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(side / 2, side / 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&panel, &press);
    QVERIFY(renderedBadge(panel) != normal);
    QVERIFY(qAlpha(normal.pixel(side / 2, side / 2)) > 0);
}

void TestCircleBadges::advanceRedoOnRelease()
{
    AdvanceWidget panel(1.0, nullptr);
    QSignalSpy redo(&panel, &AdvanceWidget::redo);
    QTimer *timer = panel.findChild<QTimer *>();
    QVERIFY(timer);
    const auto release = [&panel] {
        QMouseEvent event(QEvent::MouseButtonRelease, QPointF(23, 23), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&panel, &event);
    };
    // A release counts even without a press before it, and it also starts the timer.
    release();
    QCOMPARE(redo.count(), 1);
    QVERIFY(timer->isActive());
    panel.setRedoDisabled(true);
    // Stopped by hand so that an active timer afterwards proves the second release started it
    // again. With redo disabled the signal stays away, but the panel's time still starts anew.
    timer->stop();
    release();
    QCOMPARE(redo.count(), 1);
    QVERIFY(timer->isActive());
}

void TestCircleBadges::advanceHidesOnlyWhileVisible()
{
    AdvanceWidget panel(1.0, nullptr);
    QSignalSpy hide(&panel, &AdvanceWidget::hideAdvance);
    QTimer *timer = panel.findChild<QTimer *>();
    QCOMPARE(timer->interval(), 5000);
    QVERIFY(!timer->isSingleShot());
    QVERIFY(!timer->isActive());
    panel.showDelayed();
    QVERIFY(panel.isVisible());
    QVERIFY(timer->isActive());
    // Fires the tick by name instead of waiting 5 seconds. The timer is not single shot, so each
    // tick while the panel is visible has to emit once more.
    QMetaObject::invokeMethod(timer, "timeout");
    QMetaObject::invokeMethod(timer, "timeout");
    QCOMPARE(hide.count(), 2);
    panel.hide();
    QMetaObject::invokeMethod(timer, "timeout");
    QCOMPARE(hide.count(), 2);
}

void TestCircleBadges::backButtonRestoresWindow()
{
    // Made on the heap and without a parent, because it is deleted below while the button that
    // refers to it lives on.
    auto *window = new QWidget;
    window->resize(200, 100);
    QWidget holder;
    auto *button = new ButtonBackClassroom(window, 1.5, &holder);
    QCOMPARE(button->size(), QSize(60, 60));
    QCOMPARE(button->findChild<QLabel *>(QStringLiteral("imageLable"))->size(), QSize(45, 45));
    QVERIFY(button->isHidden());
    button->show();
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(window->windowState() & Qt::WindowFullScreen);
    QVERIFY(button->isHidden());
    // With its window gone, a click must still hide the button and must not touch the deleted
    // window.
    delete window;
    button->show();
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(button->isHidden());
}

OCUVI_TEST_CLASS(TestCircleBadges)
#include "tst_circlebadges.moc"
