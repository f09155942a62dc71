// The left pane's page stack: the slide's direction and frames, a new start
// during a slide, indexes out of range, and the pages sized to the stack.
#include "studiodesk/AnimationWidget.h"
#include "AnimationWidgetTestAccess.h"

#include "MessageCapture.h"
#include "TestSuite.h"

#include <QPainter>
#include <QPropertyAnimation>
#include <QtTest>

namespace {

const QSize kStack(200, 100);

// A page whose left half shows one colour and its right half another.
class HalvesPage : public QWidget
{
public:
    HalvesPage(QColor left, QColor right) : m_left(left), m_right(right) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(0, 0, width() / 2, height()), m_left);
        painter.fillRect(QRect(width() / 2, 0, width() - width() / 2, height()), m_right);
    }

private:
    QColor m_left;
    QColor m_right;
};

struct Stack
{
    Stack()
    {
        pages = {new HalvesPage(Qt::red, Qt::green), new HalvesPage(Qt::blue, Qt::yellow),
                 new HalvesPage(Qt::cyan, Qt::magenta)};
        for (QWidget *page : pages)
            widget.addPage(page);
        widget.resize(kStack);
        widget.show();
    }
    QPropertyAnimation *animation() { return widget.findChild<QPropertyAnimation *>(); }
    // Holds the slide where it has advanced by w pixels.
    void holdAt(int w)
    {
        animation()->pause();
        widget.setProperty("targetWidth", w);
    }

    AnimationWidget widget;
    QList<QWidget *> pages;
};

// The colours across the middle row at the given columns.
QList<QColor> row(const QImage &frame, const QList<int> &columns)
{
    QList<QColor> colours;
    for (int x : columns)
        colours << frame.pixelColor(x, kStack.height() / 2);
    return colours;
}

} // namespace

class TestSlidingStack : public QObject
{
    Q_OBJECT

private slots:
    void slideFrames_data();
    void slideFrames();
    void newStartDuringSlide();
    void outOfRangeIsIgnored();
    void endsOnTargetVisible();
    void pagesFollowTheStackSize();
};

void TestSlidingStack::slideFrames_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QList<QColor>>("colours");   // at x = 25, 100, 175

    // From the right: the old page's part from w on, then the new page's first w.
    QTest::newRow("to page 1") << 0 << 1 << 1 << QList<QColor>{Qt::red, Qt::green, Qt::blue};
    // From the left: the new page's last w, then the old page's first W - w.
    QTest::newRow("to page 0") << 1 << 0 << 0 << QList<QColor>{Qt::green, Qt::blue, Qt::yellow};
}

void TestSlidingStack::slideFrames()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, direction);
    QFETCH(QList<QColor>, colours);

    Stack stack;
    stack.widget.setCurrentPage(from);
    stack.widget.startAnimation(to);
    QVERIFY(stack.widget.isAnimating());
    QCOMPARE(AnimationWidgetTestAccess::slideDirection(stack.widget), direction);
    QCOMPARE(stack.animation()->duration(), 500);
    QCOMPARE(stack.animation()->endValue().toInt(), kStack.width());
    QVERIFY(!stack.pages.at(from)->isVisible());
    QCOMPARE(stack.widget.currentIndex(), from);
    stack.holdAt(50);
    QCOMPARE(row(stack.widget.grab().toImage(), {25, 100, 175}), colours);
    QCOMPARE(row(stack.widget.slideFrame(), {25, 100, 175}), colours);
}

void TestSlidingStack::newStartDuringSlide()
{
    Stack stack;
    stack.widget.startAnimation(1);
    stack.animation()->pause();
    stack.widget.startAnimation(1);   // the same target: nothing happens
    QCOMPARE(stack.animation()->state(), QAbstractAnimation::Paused);
    QCOMPARE(stack.widget.currentIndex(), 0);

    stack.widget.startAnimation(2);
    QCOMPARE(stack.widget.currentIndex(), 1);   // the old slide ended at once
    QCOMPARE(stack.widget.targetIndex(), 2);
    QVERIFY(stack.widget.isAnimating());
    QVERIFY(!stack.pages.at(1)->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!stack.widget.isAnimating(), TestSuite::guardMs(10000));
    QCOMPARE(stack.widget.currentIndex(), 2);
}

void TestSlidingStack::outOfRangeIsIgnored()
{
    Stack stack;
    MessageCapture capture;
    stack.widget.startAnimation(1);
    stack.animation()->pause();
    for (int index : {-1, 3}) {
        stack.widget.startAnimation(index);
        QCOMPARE(capture.count(QStringLiteral("index error: target(%1)").arg(index)), 1);
    }
    QCOMPARE(stack.widget.targetIndex(), 1);
    QCOMPARE(stack.animation()->state(), QAbstractAnimation::Paused);
}

void TestSlidingStack::endsOnTargetVisible()
{
    Stack stack;
    for (int target : {1, 1, 0}) {
        stack.widget.startAnimation(target);
        QTRY_VERIFY_WITH_TIMEOUT(!stack.widget.isAnimating(), TestSuite::guardMs(10000));
        QCOMPARE(stack.widget.currentIndex(), target);
        QVERIFY(stack.pages.at(target)->isVisible());
        // Idle: the stack paints its current page.
        QCOMPARE(stack.widget.grab().toImage().pixelColor(25, 50), target == 0 ? QColor(Qt::red) : QColor(Qt::blue));
    }
}

void TestSlidingStack::pagesFollowTheStackSize()
{
    Stack stack;
    stack.widget.resize(320, 240);
    for (QWidget *page : stack.pages)
        QCOMPARE(page->size(), QSize(320, 240));
}

OCUVI_TEST_CLASS(TestSlidingStack)
#include "tst_slidingstack.moc"
