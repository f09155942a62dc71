/*
 * Tests click and hover handling of items drawn inside list rows, and a rounded widget with its
 * border. For the list, a bench shows a view with three rows and a delegate of two items, sends
 * mouse events straight to the viewport and lets the tests count the items' signals; sendEvent
 * returns after handling, so the result can be checked on the next line. The rounded widget cuts
 * its corners with a mask while a companion widget strokes them, which is checked through the
 * mask, the companion's geometry and pixels painted into images.
 */
#include "VyoBasicWidgets/CircleBarWidget/DelegateClickItem.h"
#include "VyoBasicWidgets/VyoListItemDelegate/VyoBorderFixedWidget.h"
#include "VyoBasicWidgets/VyoListItemDelegate/VyoListItemDelegate.h"
#include "VyoBasicWidgets/VyoListItemDelegate/VyoRoundedWidget.h"

#include "TestSuite.h"

#include <QApplication>
#include <QHoverEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QtTest>

#include <memory>

class TestListItemDelegate : public QObject
{
    Q_OBJECT

private slots:
    void clicks_data();
    void clicks();
    void hoverFollowsItems();
    void clickAfterRowRemovedDoesNothing();
    void cursorOfClickableItem();
    void hoverOnlyButtonsDrawOnHoveredRow();
    void roundedMask();
    void noMaskWhenRadiusNotAboveBorder();
    void borderStrokesOnlyCorners();
    void propertiesNotifyChanges();
};

// The rounded widget's companion border widget, null when it could not be made.
class RoundedWidgetTestAccess
{
public:
    static QWidget *borderWidget(const VyoRoundedWidget &rounded) { return rounded.m_border.data(); }
};

namespace {

// Shared by the size hint and the bench's event positions; if the two disagreed, events would land
// in the wrong row.
constexpr int kRowHeight = 30;

// Two click items per row: a plain area at the left with no cursor of its
// own and a pointing-hand button at the right that shows on hover only.
class TwoItemDelegate : public VyoListItemDelegate
{
public:
    // Both items get the delegate as parent, and addClickItem registers them for drawing and
    // events. The pointers are kept so that tests can watch the signals of each item.
    explicit TwoItemDelegate(QListView *view)
        : VyoListItemDelegate(view)
        , area(new DelegateClickItem(this))
        , button(new DelegateClickItem(new QPushButton(QStringLiteral("Open")), this))
    {
        button->setCursor(Qt::PointingHandCursor);
        button->setJustShowOnHover(true);
        addClickItem(area);
        addClickItem(button);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        return QSize(option.rect.width(), kRowHeight);
    }

    // The same two items serve all rows, so their rectangles are moved to this row just before
    // drawing; otherwise a button would appear where another row left it. paint() is const and the
    // update is not, hence the cast.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const_cast<TwoItemDelegate *>(this)->updateClickItemsRect(option.rect, index);
        painterButtons(painter, index);
    }

    DelegateClickItem *area;
    DelegateClickItem *button;

protected:
    // Rectangles are in viewport coordinates. In row 0 the area covers x 5 to 44 and y 5 to 24.
    // The points from areaOf() and buttonOf() have to stay inside these rectangles.
    void updateClickItemsRect(const QRect &row, const QModelIndex &) override
    {
        area->setRect(QRect(row.left() + 5, row.top() + 5, 40, 20));
        button->setRect(QRect(row.right() - 60, row.top() + 5, 50, 20));
    }
};

struct ListBench
{
    ListBench()
    {
        for (int i = 0; i < 3; ++i)
            model.appendRow(new QStandardItem(QStringLiteral("row %1").arg(i)));
        // A fixed style keeps the pixel checks from depending on the platform's own style.
        view.setStyle(style.get());
        view.setModel(&model);
        view.setItemDelegate(delegate);
        view.resize(200, 120);
        view.show();
    }

    // Row 1 gives (20, 45), inside that row's area, which covers x 5 to 44 and y 35 to 54.
    QPoint areaOf(int row) const { return QPoint(20, row * kRowHeight + 15); }
    QPoint buttonOf(int row) const { return QPoint(view.viewport()->width() - 35, row * kRowHeight + 15); }

    // In Qt, buttons() tells what is down after the event, so it is empty on release, and a move
    // has no button() of its own. Moves are sent with nothing held here, even between a press and
    // its release.
    void send(QEvent::Type type, const QPoint &pos, Qt::MouseButton button = Qt::LeftButton)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove
            ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, pos, view.viewport()->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : button,
                          held, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &event);
    }

    // Sends the hover-leave event by hand, so no real cursor has to move. The position (-1, -1)
    // lies outside the viewport.
    void leave()
    {
        QHoverEvent event(QEvent::HoverLeave, QPoint(-1, -1), QPoint(5, 5));
        QApplication::sendEvent(view.viewport(), &event);
    }

    // A widget does not own the style it is given: the style outlives the view.
    const std::unique_ptr<QStyle> style{QStyleFactory::create(QStringLiteral("Fusion"))};
    // The view is declared after the style and the model it uses, so it is destroyed before them.
    // The delegate comes last because its constructor is given the view.
    QStandardItemModel model;
    QListView view;
    TwoItemDelegate *delegate = new TwoItemDelegate(&view);
};

} // namespace

void TestListItemDelegate::clicks_data()
{
    // p press, d double-click, r release, m move; a/b area/button, then the row.
    QTest::addColumn<QString>("steps");
    // Capital P and R in the steps stand for press and release of the right button.
    QTest::addColumn<int>("areaClicks");
    // Moving over another row in between does not cancel the press; what counts is that press and
    // release hit the same item in the same row.
    QTest::newRow("press, move off, release on the same item") << "pa0 mb2 ra0" << 1;
    QTest::newRow("release over another row") << "pa0 ra1" << 0;
    QTest::newRow("release over another item of the row") << "pa0 rb0" << 0;
    // Qt delivers the second press of a double-click as MouseButtonDblClick, so a delegate that
    // handled plain presses alone would count 1 here.
    QTest::newRow("a double-click counts as a press") << "pa0 ra0 da0 ra0" << 2;
    QTest::newRow("right button ignored") << "Pa0 Ra0" << 0;
    QTest::newRow("release without a press") << "ra0" << 0;
}

void TestListItemDelegate::clicks()
{
    QFETCH(QString, steps);
    QFETCH(int, areaClicks);
    ListBench bench;
    QVERIFY(QTest::qWaitForWindowExposed(&bench.view));
    QSignalSpy clicked(bench.delegate->area, &DelegateClickItem::clicked);
    for (const QString &step : steps.split(QLatin1Char(' '))) {
        // Three characters make a step: in mb2, m is the event, b the button's point and 2 the
        // row.
        const int row = step.at(2).digitValue();
        const QPoint pos = step.at(1) == QLatin1Char('a') ? bench.areaOf(row) : bench.buttonOf(row);
        switch (step.at(0).toLatin1()) {
        case 'p': bench.send(QEvent::MouseButtonPress, pos); break;
        case 'd': bench.send(QEvent::MouseButtonDblClick, pos); break;
        case 'r': bench.send(QEvent::MouseButtonRelease, pos); break;
        case 'm': bench.send(QEvent::MouseMove, pos); break;
        case 'P': bench.send(QEvent::MouseButtonPress, pos, Qt::RightButton); break;
        case 'R': bench.send(QEvent::MouseButtonRelease, pos, Qt::RightButton); break;
        }
    }
    QCOMPARE(clicked.count(), areaClicks);
    // The signal carries the clicked model index, and the rows of the table that expect clicks
    // make them on row 0.
    for (const QList<QVariant> &args : clicked)
        QCOMPARE(args.at(0).toModelIndex().row(), 0);
}

void TestListItemDelegate::hoverFollowsItems()
{
    ListBench bench;
    QVERIFY(QTest::qWaitForWindowExposed(&bench.view));
    QSignalSpy areaHovered(bench.delegate->area, &DelegateClickItem::hovered);
    QSignalSpy buttonHovered(bench.delegate->button, &DelegateClickItem::hovered);
    bench.send(QEvent::MouseMove, bench.areaOf(1));
    // Three pixels further is still the same item, so hovered comes once and not with each move.
    bench.send(QEvent::MouseMove, bench.areaOf(1) + QPoint(3, 0));
    QCOMPARE(areaHovered.count(), 1);
    QVERIFY(bench.delegate->isHoveredOn(bench.model.index(1, 0)));
    bench.send(QEvent::MouseMove, bench.buttonOf(1));
    QCOMPARE(buttonHovered.count(), 1);
    // Same item but another row counts as a new hover, so row and item together decide what is
    // hovered.
    bench.send(QEvent::MouseMove, bench.areaOf(2));
    QCOMPARE(areaHovered.count(), 2);
    QCOMPARE(areaHovered.last().at(0).toModelIndex().row(), 2);
    QVERIFY(!bench.delegate->isHoveredOn(bench.model.index(1, 0)));
    bench.leave();
    QVERIFY(!bench.delegate->isHoveredOn(bench.model.index(2, 0)));
}

void TestListItemDelegate::clickAfterRowRemovedDoesNothing()
{
    ListBench bench;
    QVERIFY(QTest::qWaitForWindowExposed(&bench.view));
    QSignalSpy clicked(bench.delegate->area, &DelegateClickItem::clicked);
    // After the removal the next row moves up, so the release hits the area of row 0 again. It
    // must not count, because the row that was pressed is gone.
    bench.send(QEvent::MouseButtonPress, bench.areaOf(0));
    bench.model.removeRow(0);
    bench.send(QEvent::MouseButtonRelease, bench.areaOf(0));
    QCOMPARE(clicked.count(), 0);
    // The next full click on the row now there counts again.
    bench.send(QEvent::MouseButtonPress, bench.areaOf(0));
    bench.send(QEvent::MouseButtonRelease, bench.areaOf(0));
    QCOMPARE(clicked.count(), 1);
}

void TestListItemDelegate::cursorOfClickableItem()
{
    ListBench bench;
    QVERIFY(QTest::qWaitForWindowExposed(&bench.view));
    // The view's own cursor is the arrow; the area has none of its own.
    bench.send(QEvent::MouseMove, bench.areaOf(0));
    QCOMPARE(bench.view.cursor().shape(), Qt::ArrowCursor);
    bench.send(QEvent::MouseMove, bench.buttonOf(0));
    QCOMPARE(bench.view.cursor().shape(), Qt::PointingHandCursor);
    // Moving off the button has to bring back the view's own cursor, here onto an item without one
    // and below by leaving the viewport.
    bench.send(QEvent::MouseMove, bench.areaOf(0));
    QCOMPARE(bench.view.cursor().shape(), Qt::ArrowCursor);
    bench.send(QEvent::MouseMove, bench.buttonOf(1));
    QCOMPARE(bench.view.cursor().shape(), Qt::PointingHandCursor);
    bench.leave();
    QCOMPARE(bench.view.cursor().shape(), Qt::ArrowCursor);
}

void TestListItemDelegate::hoverOnlyButtonsDrawOnHoveredRow()
{
    ListBench bench;
    QVERIFY(QTest::qWaitForWindowExposed(&bench.view));
    // Counts the different colours in a 40 x 12 patch in the middle of the row's button. Bare
    // background gives 1, a drawn button with its label more.
    const auto buttonPixels = [&bench](int row) {
        QImage image(bench.view.viewport()->size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        bench.view.viewport()->render(&image);
        const QRect rect(bench.buttonOf(row) - QPoint(20, 6), QSize(40, 12));
        QSet<QRgb> colours;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                colours.insert(image.pixel(x, y));
        return colours.size();
    };
    // The mouse is over the area, not the button: hovering any part of the row that holds an item
    // is enough to show its button.
    bench.send(QEvent::MouseMove, bench.areaOf(1));
    QVERIFY(buttonPixels(1) > 1);
    QCOMPARE(buttonPixels(0), 1);
    QCOMPARE(buttonPixels(2), 1);
}

void TestListItemDelegate::roundedMask()
{
    QWidget parent;
    auto *rounded = new VyoRoundedWidget(&parent);
    rounded->setGeometry(20, 20, 100, 60);
    parent.show();
    QVERIFY(!rounded->mask().isEmpty());
    // Mask points are in the widget's own coordinates, so 100 x 60 ends at (99, 59). These points
    // lie away from the corners; the last one is (89, 59) on the bottom edge.
    for (const QPoint &inside : {QPoint(50, 30), QPoint(50, 0), QPoint(0, 30), QPoint(99, 59) - QPoint(10, 0)})
        QVERIFY2(rounded->mask().contains(inside), qPrintable(QStringLiteral("%1,%2").arg(inside.x()).arg(inside.y())));
    for (const QPoint &corner : {QPoint(0, 0), QPoint(99, 0), QPoint(0, 59), QPoint(99, 59)})
        QVERIFY(!rounded->mask().contains(corner));
    QWidget *border = RoundedWidgetTestAccess::borderWidget(*rounded);
    QVERIFY(border);
    // The border is a sibling, not a child: a child would be clipped by the rounded widget's own
    // rectangle and mask.
    QCOMPARE(border->parentWidget(), &parent);
    // One pixel more on each side: 20 - 1 = 19 and 100 + 2 = 102. The border has to keep this
    // distance when the widget moves.
    QCOMPARE(border->geometry(), QRect(19, 19, 102, 62));
    // The border widget encloses the whole rounded widget, so mouse events must pass through it.
    QVERIFY(border->testAttribute(Qt::WA_TransparentForMouseEvents));
    rounded->move(40, 30);
    QCOMPARE(border->geometry(), QRect(39, 29, 102, 62));
    // A larger radius cuts deeper corners.
    QVERIFY(rounded->mask().contains(QPoint(6, 6)));
    // With the starting radius of 10, the corner's centre is (10, 10) and (6, 6) is about 5.7
    // away, inside the curve. With 25 it is about 26.9 from (25, 25), outside.
    rounded->setRoundRadius(25);
    QVERIFY(!rounded->mask().contains(QPoint(6, 6)));
}

void TestListItemDelegate::noMaskWhenRadiusNotAboveBorder()
{
    QWidget parent;
    auto *rounded = new VyoRoundedWidget(&parent);
    // The border size starts at 1, so radius 1 is the limit case: equal does not count as above.
    rounded->setRoundRadius(1);
    rounded->setGeometry(0, 0, 50, 50);
    parent.show();
    // An empty region means that no mask is set, so the widget keeps its full rectangle.
    QVERIFY(rounded->mask().isEmpty());
    QImage image(RoundedWidgetTestAccess::borderWidget(*rounded)->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    RoundedWidgetTestAccess::borderWidget(*rounded)->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    // The expected picture has the same size and format and is fully transparent, so the border
    // must not paint a single pixel.
    QCOMPARE(image, [&] { QImage empty(image.size(), QImage::Format_ARGB32); empty.fill(Qt::transparent); return empty; }());
}

void TestListItemDelegate::borderStrokesOnlyCorners()
{
    QWidget parent;
    auto *rounded = new VyoRoundedWidget(&parent);
    rounded->setBorderColor(Qt::red);
    rounded->setBorderSize(2);
    rounded->setGeometry(10, 10, 100, 60);
    parent.show();
    QWidget *border = RoundedWidgetTestAccess::borderWidget(*rounded);
    QImage image(border->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    border->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    // Gives the highest alpha in the 5 x 5 patch around p, which allows for a curve that runs a
    // pixel or two beside it. p must lie at least 2 pixels inside the image.
    const auto alphaNear = [&image](const QPoint &p) {
        int most = 0;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                most = qMax(most, qAlpha(image.pixel(p + QPoint(dx, dy))));
        return most;
    };
    // The curve of the top-left corner passes near (5, 5) of the shape; the
    // middles of the sides stay empty.
    QVERIFY(alphaNear(QPoint(5, 5)) > 0);
    QVERIFY(alphaNear(QPoint(image.width() - 6, image.height() - 6)) > 0);
    QCOMPARE(alphaNear(QPoint(image.width() / 2, 3)), 0);
    QCOMPARE(alphaNear(QPoint(3, image.height() / 2)), 0);
}

void TestListItemDelegate::propertiesNotifyChanges()
{
    VyoRoundedWidget rounded;
    QSignalSpy radius(&rounded, &VyoRoundedWidget::roundRadiusChanged);
    QSignalSpy size(&rounded, &VyoRoundedWidget::borderSizeChanged);
    QSignalSpy colour(&rounded, &VyoRoundedWidget::borderColorChanged);
    // Two calls, one signal and a final 12 mean that 10 was already the value: setting an equal
    // value stays silent. The border size starts at 1 in the same way. Going through setProperty
    // also shows that the property is declared, since an undeclared name would leave roundRadius()
    // unchanged.
    rounded.setProperty("roundRadius", 10u);
    rounded.setProperty("roundRadius", 12u);
    rounded.setBorderSize(1);
    rounded.setBorderSize(3);
    rounded.setBorderColor(Qt::blue);
    rounded.setBorderColor(Qt::blue);
    QCOMPARE(radius.count(), 1);
    QCOMPARE(size.count(), 1);
    QCOMPARE(colour.count(), 1);
    QCOMPARE(rounded.roundRadius(), 12);
    QCOMPARE(rounded.borderSize(), 3);
}

OCUVI_TEST_CLASS(TestListItemDelegate)
#include "tst_listitemdelegate.moc"
