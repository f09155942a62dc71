/*
 * Puts a ToolbarWidget in a window, sends it mouse, key and hover events, and checks the resulting
 * buttons, pop-ups, signals and write-pad highlight. Test methods that need a bar build their own,
 * often through BarBench, so no bar state passes from one to the next. Buttons are looked up by
 * their string key, and layoutOrder() turns the layout back into those keys for comparison. A slot
 * ending in _data fills a table, and Qt Test runs the slot of the same base name once per row.
 */
#include "VyoBasicWidgets/ToolBarWidgets/ToolBarButton.h"
#include "VyoBasicWidgets/ToolBarWidgets/ToolConfig.h"
#include "VyoBasicWidgets/ToolBarWidgets/ToolbarWidget.h"

#include "MessageCapture.h"
#include "SignalValues.h"
#include "TestSuite.h"

#include <QBoxLayout>
#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <QShortcutEvent>
#include <QSignalSpy>
#include <QtTest>

// The place of the highlighted button among the bar's write-pad keys.
class ToolbarWidgetTestAccess
{
public:
    // Gives -1 while no key is highlighted, which is what writePadSelection() expects after
    // stepping back on a reset bar.
    static int writePadIndex(const ToolbarWidget &bar) { return bar.m_writePadIndex; }
};

class TestToolbarWidget : public QObject
{
    Q_OBJECT

private slots:
    void buildsByType_data();
    void buildsByType();
    void rebuildReplacesButtons();
    void drawingModesExclusiveOnlyWhenTyped();
    void clicksReported();
    void disabledButtons();
    void popupsOpenAndClose();
    void popupPlacement_data();
    void popupPlacement();
    void popupDeletedWhileShown();
    void longPress();
    void shortcutSkipsCheckedButton();
    void writePadSelection();
    void toolTipsAndUnknownKeys();
};

namespace {

// Each layout item as "b:key" for a button or "-" for a separator.
QStringList layoutOrder(ToolbarWidget &bar)
{
    QStringList order;
    const auto buttons = bar.getAllButtons();
    // The layout is found by object name and used without a null check, so the bar must hold a
    // layout called toolbarLayout before this runs.
    for (int i = 0; i < bar.findChild<QBoxLayout *>(QStringLiteral("toolbarLayout"))->count(); ++i) {
        QWidget *widget = bar.findChild<QBoxLayout *>(QStringLiteral("toolbarLayout"))->itemAt(i)->widget();
        // The cast gives null for a separator, and key() returns an empty string for a value the
        // map does not hold, so a separator ends up as "-". A button that is in the layout but not
        // in the map would also show as "-".
        const QString key = buttons.key(qobject_cast<ToolBarButton *>(widget));
        order << (key.isEmpty() ? QStringLiteral("-") : key);
    }
    return order;
}

// A shown 800 x 600 window with one built bar in it. The bar is a child of the window, so it is
// destroyed with the bench and must not be deleted by a test.
struct BarBench
{
    // With typed false the type argument is ignored and create() runs on a bar that was given no
    // type.
    explicit BarBench(ToolbarWidget::ToolBarType type, bool typed = true)
    {
        window.resize(800, 600);
        bar = new ToolbarWidget(&window);
        if (typed)
            bar->setToolBarType(type);
        // The type has to be set before this call, because create() chooses the buttons from it.
        bar->create();
        bar->move(400, 150);
        bar->adjustSize();
        window.show();
    }

    QToolButton *button(const QString &key) { return bar->getButton(key); }

    QWidget window;
    ToolbarWidget *bar;
};

} // namespace

void TestToolbarWidget::buildsByType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<bool>("capsule");
    // The separators sit at positions 7 and 10, and buildsByType() relies on the first of them.
    // Without the two separators the row has 11 buttons, the number rebuildReplacesButtons()
    // counts.
    QTest::newRow("vertical")
        << int(ToolbarWidget::Vertical)
        << QStringList{"None", "Select", "Chalk", "Rubber", "Text", "Screenshot", "Laser", "-", "CloudDisk",
                       "MiniToolbox", "-", "Chat", "Roster"}
        << 4 << true;
    QTest::newRow("horizontal") << int(ToolbarWidget::Horizontal)
                                << QStringList{"Select", "Chalk", "Rubber", "Text", "Screenshot"} << 4 << false;
    QTest::newRow("wide") << int(ToolbarWidget::HorizontalWide)
                          << QStringList{"None", "Select", "Chalk", "Rubber", "Text"} << 12 << false;
}

void TestToolbarWidget::buildsByType()
{
    QFETCH(int, type);
    QFETCH(QStringList, order);
    QFETCH(int, spacing);
    QFETCH(bool, capsule);
    BarBench bench{ToolbarWidget::ToolBarType(type)};
    QVERIFY(QTest::qWaitForWindowExposed(&bench.window));
    QCOMPARE(layoutOrder(*bench.bar), order);
    QCOMPARE(bench.bar->findChild<QBoxLayout *>(QStringLiteral("toolbarLayout"))->spacing(), spacing);
    QCOMPARE(bench.button(QStringLiteral("Select"))->size(), QSize(28, 28));
    // The capsule column also stands for the vertical type here, the only row whose pop-ups open
    // to the left by default.
    QCOMPARE(bench.bar->getshowDirection(), capsule ? ToolbarWidget::ShowLeft : ToolbarWidget::ShowTop);
    if (capsule) {
        QCOMPARE(bench.bar->contentsMargins(), QMargins(0, 16, 0, 16));
        QCOMPARE(bench.bar->findChild<QBoxLayout *>(QStringLiteral("toolbarLayout"))->contentsMargins(), QMargins(6, 0, 6, 0));
        // Item 7 is the first separator of the vertical order. It is as wide as a 28 pixel button
        // and one pixel high.
        QCOMPARE(qobject_cast<QWidget *>(bench.bar->findChild<QBoxLayout *>(QStringLiteral("toolbarLayout"))->itemAt(7)->widget())->size(), QSize(28, 1));
    }
    // The image starts fully transparent, so a pixel with any alpha afterwards was painted by the
    // bar.
    QImage image(bench.bar->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Empty render flags leave out the window background and the child widgets. Only the bar's own
    // painting reaches the image, so a button in the middle cannot be mistaken for the capsule.
    bench.bar->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    // The capsule fills the middle and rounds off the corners.
    const QRgb middle = image.pixel(image.width() / 2, image.height() / 2);
    // The limit of 200 accepts a slightly translucent capsule. The two horizontal types must stay
    // at or below it.
    QCOMPARE(qAlpha(middle) > 200, capsule);
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
}

void TestToolbarWidget::rebuildReplacesButtons()
{
    BarBench bench{ToolbarWidget::Vertical};
    QPointer<QToolButton> first = bench.button(QStringLiteral("Chat"));
    bench.bar->create();
    // The pointer is checked with no event loop in between, so create() has to delete the old
    // buttons at once. A deleteLater() would still leave the pointer set here.
    QVERIFY(first.isNull());
    QVERIFY(bench.button(QStringLiteral("Chat")));
    // A button left over from the first build would raise this above the 11 of the vertical type.
    QCOMPARE(bench.bar->findChildren<ToolBarButton *>().size(), 11);
    // A repeated key gets a button per entry and an unknown key gets one too, which makes three.
    bench.bar->createByTypes({QStringLiteral("Laser"), QStringLiteral("Laser"), QStringLiteral("Unknown")});
    QCOMPARE(bench.bar->findChildren<ToolBarButton *>().size(), 3);
    // Of the two Laser buttons at positions 0 and 1, the lookup returns the later one, because the
    // second entry took over the key.
    QCOMPARE(bench.bar->findChild<QBoxLayout *>(QStringLiteral("toolbarLayout"))->indexOf(bench.button(QStringLiteral("Laser"))), 1);
    bench.bar->removeButton(QStringLiteral("Laser"));
    QVERIFY(!bench.button(QStringLiteral("Laser")));
}

// Clicks Select and then Chalk on both kinds of bar. With a type set, Chalk unchecks Select;
// without one, both stay checked.
void TestToolbarWidget::drawingModesExclusiveOnlyWhenTyped()
{
    for (const bool typed : {false, true}) {
        BarBench bench(ToolbarWidget::Horizontal, typed);
        if (!typed) {
            // The untyped bar gets its two buttons by name, replacing whatever create() made in
            // the bench.
            bench.bar->createByTypes({QStringLiteral("Select"), QStringLiteral("Chalk")});
        }
        QTest::mouseClick(bench.button(QStringLiteral("Select")), Qt::LeftButton);
        QTest::mouseClick(bench.button(QStringLiteral("Chalk")), Qt::LeftButton);
        QCOMPARE(bench.button(QStringLiteral("Select"))->isChecked(), !typed);
        QVERIFY(bench.button(QStringLiteral("Chalk"))->isChecked());
    }
}

void TestToolbarWidget::clicksReported()
{
    BarBench bench{ToolbarWidget::Vertical};
    // The signal carries the key and the checked state after the click, so the four clicks below
    // arrive as Chalk true, Chalk true, Laser true, Laser false.
    QSignalSpy clicked(bench.bar, &ToolbarWidget::onClick);
    QTest::mouseClick(bench.button(QStringLiteral("Chalk")), Qt::LeftButton);
    QTest::mouseClick(bench.button(QStringLiteral("Chalk")), Qt::LeftButton);
    QTest::mouseClick(bench.button(QStringLiteral("Laser")), Qt::LeftButton);
    QTest::mouseClick(bench.button(QStringLiteral("Laser")), Qt::LeftButton);
    QCOMPARE(clicked.count(), 4);
    // A checked drawing mode stays checked; other tools toggle.
    QCOMPARE(clicked.at(1), (QList<QVariant>{QStringLiteral("Chalk"), true}));
    QCOMPARE(clicked.at(3), (QList<QVariant>{QStringLiteral("Laser"), false}));
    bench.bar->setButtonChecked(QStringLiteral("Laser"), true);
    QVERIFY(bench.button(QStringLiteral("Laser"))->isChecked());
    // Still four: setButtonChecked() changes the state without reporting a click.
    QCOMPARE(clicked.count(), 4);
}

void TestToolbarWidget::disabledButtons()
{
    BarBench bench{ToolbarWidget::Vertical};
    // Declared after the bench, so it is destroyed first, while the bar still exists.
    QWidget popup;
    bench.bar->installClickWidget(QStringLiteral("Chat"), &popup, false);
    QSignalSpy clicked(bench.bar, &ToolbarWidget::onClick);
    bench.bar->setEnable(QStringLiteral("Chat"), false);
    QToolButton *chat = bench.button(QStringLiteral("Chat"));
    // The dimming comes from an opacity effect on the button. QCOMPARE compares floating-point
    // values with a tolerance, so 0.7 need not match bit for bit.
    QCOMPARE(qobject_cast<QGraphicsOpacityEffect *>(chat->graphicsEffect())->opacity(), 0.7);
    QTest::mouseClick(chat, Qt::LeftButton);
    QCOMPARE(clicked.count(), 0);
    QVERIFY(!popup.isVisible());
    bench.bar->setEnable(QStringLiteral("Chat"), true);
    // Enabling keeps the effect in place and sets it back to full opacity; removing it instead
    // would make this cast null.
    QCOMPARE(qobject_cast<QGraphicsOpacityEffect *>(chat->graphicsEffect())->opacity(), 1.0);
    QTest::mouseClick(chat, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QVERIFY(popup.isVisible());
}

void TestToolbarWidget::popupsOpenAndClose()
{
    BarBench bench{ToolbarWidget::Vertical};
    QVERIFY(QTest::qWaitForWindowExposed(&bench.window));
    // These are children of the bench window but live on the stack. They are declared after the
    // bench and so leave the window's child list before the window would delete them.
    QWidget click(&bench.window), right(&bench.window), hover(&bench.window);
    for (QWidget *popup : {&click, &right, &hover}) {
        popup->resize(100, 60);
        popup->hide();
    }
    bench.bar->installClickWidget(QStringLiteral("Chalk"), &click, false);
    bench.bar->installRightClickWidget(QStringLiteral("Rubber"), &right, false);
    bench.bar->installHoverWidget(QStringLiteral("Laser"), &hover, false);
    QTest::mouseClick(bench.button(QStringLiteral("Chalk")), Qt::LeftButton);
    QVERIFY(click.isVisible());
    // Chalk stays checked on a second click, as clicksReported() shows, so the pop-up has to
    // toggle although the button's state does not change.
    QTest::mouseClick(bench.button(QStringLiteral("Chalk")), Qt::LeftButton);
    QVERIFY(!click.isVisible());
    QTest::mouseClick(bench.button(QStringLiteral("Chalk")), Qt::LeftButton);
    QVERIFY(click.isVisible());
    // Another drawing mode unchecks Chalk, which closes its pop-up.
    QTest::mouseClick(bench.button(QStringLiteral("Select")), Qt::LeftButton);
    QVERIFY(!click.isVisible());
    // A left click must leave a pop-up installed for the right button alone.
    QTest::mouseClick(bench.button(QStringLiteral("Rubber")), Qt::LeftButton);
    QVERIFY(!right.isVisible());
    QTest::mouseClick(bench.button(QStringLiteral("Rubber")), Qt::RightButton);
    QVERIFY(right.isVisible());
    // Hover is simulated with plain QEvent objects that carry only a type. A handler that reads
    // the pointer position would need real QHoverEvent objects here.
    QEvent enter(QEvent::HoverEnter), leave(QEvent::HoverLeave);
    QApplication::sendEvent(bench.button(QStringLiteral("Laser")), &enter);
    QVERIFY(hover.isVisible());
    // A tool outside the group unchecks when its hover pop-up hides.
    bench.button(QStringLiteral("Laser"))->setChecked(true);
    QApplication::sendEvent(bench.button(QStringLiteral("Laser")), &leave);
    QVERIFY(!hover.isVisible());
    QVERIFY(!bench.button(QStringLiteral("Laser"))->isChecked());
}

// The child column says whether the pop-up is a child of the window or a window of its own. Bar
// positions are in window coordinates, and expect picks the branch that popupPlacement() checks.
void TestToolbarWidget::popupPlacement_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<bool>("child");
    QTest::addColumn<QPoint>("barPos");
    QTest::addColumn<QString>("expect");
    QTest::newRow("left") << int(ToolbarWidget::ShowLeft) << true << QPoint(400, 150) << "left";
    QTest::newRow("top") << int(ToolbarWidget::ShowTop) << true << QPoint(400, 300) << "top";
    QTest::newRow("top, pulled back from the right edge") << int(ToolbarWidget::ShowTop) << true
                                                          << QPoint(760, 300) << "top-right";
    QTest::newRow("left or right, a top-level near the screen edge") << int(ToolbarWidget::ShowLeftOrRight) << false
                                                                     << QPoint(2, 150) << "right";
    // Same bar position as the row above, but a child pop-up keeps to the left even this close to
    // the edge.
    QTest::newRow("left or right, a child stays left") << int(ToolbarWidget::ShowLeftOrRight) << true
                                                       << QPoint(2, 150) << "left";
}

void TestToolbarWidget::popupPlacement()
{
    QFETCH(int, direction);
    QFETCH(bool, child);
    QFETCH(QPoint, barPos);
    QFETCH(QString, expect);
    QWidget window;
    // The window is asked for at the screen origin, so that a bar at x = 2 is also near the left
    // edge of the screen.
    window.setGeometry(0, 0, 800, 600);
    auto *bar = new ToolbarWidget(&window);
    // No type is set on this bar, so the direction is given by hand.
    bar->setWidgetShowDirection(ToolbarWidget::WidgetShowDirection(direction));
    bar->create();
    bar->adjustSize();
    bar->move(barPos);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A top-level pop-up has no frame, so that pos(), which would include a frame, is the corner
    // of the widget itself.
    QWidget popup(child ? &window : nullptr, child ? Qt::Widget : Qt::Tool | Qt::FramelessWindowHint);
    // The size is fixed because the expected positions below are computed from 100 x 60.
    popup.setFixedSize(100, 60);
    bar->installClickWidget(QStringLiteral("Chalk"), &popup, false);
    QToolButton *chalk = bar->getButton(QStringLiteral("Chalk"));
    QTest::mouseClick(chalk, Qt::LeftButton);
    QVERIFY(popup.isVisible());
    const QRect b(chalk->mapTo(&window, QPoint(0, 0)), chalk->size());
    // Both rectangles must be in window coordinates. A child's geometry already is; a top-level
    // position is on the screen and has to be mapped.
    const QRect g = child ? popup.geometry() : QRect(window.mapFromGlobal(popup.pos()), popup.size());
    // A 100 x 60 pop-up centred on x has its left edge at x - 49.
    if (expect == QLatin1String("left")) {
        // The centres lie 64 + 14 = 78 pixels apart, so the left edge is 78 + 49 = 127 left of the
        // button's centre. The pop-up then ends at centre - 28 and the 28 pixel button starts at
        // centre - 13, which leaves 14 free pixels.
        QCOMPARE(g.left(), b.center().x() - (100 + 28) / 2 - 14 - 49);
        QCOMPARE(g.top(), b.center().y() - 29);
    } else if (expect == QLatin1String("right")) {
        // Mirrors the left case: the pop-up starts at centre + 29, the button ends at centre + 14,
        // and again 14 pixels stay free.
        QCOMPARE(g.left(), b.center().x() + (100 + 28) / 2 + 14 - 49);
    } else if (expect == QLatin1String("top")) {
        // QRect::bottom() is the last row inside the pop-up, so five free rows remain above the
        // button.
        QCOMPARE(g.bottom(), b.top() - 6);
        // Half the width, 50, is subtracted here, one more than the 49 used at the sides.
        QCOMPARE(g.left(), b.center().x() - 50);
    } else {
        // With an 800 pixel window the last column is 786, so the 100 pixel pop-up starts at 687.
        QCOMPARE(g.right(), window.width() - 14);
    }
}

void TestToolbarWidget::popupDeletedWhileShown()
{
    BarBench bench{ToolbarWidget::Vertical};
    auto *popup = new QWidget(&bench.window);
    auto *hover = new QWidget(&bench.window);
    bench.bar->installClickWidget(QStringLiteral("Chat"), popup, true);
    bench.bar->installHoverWidget(QStringLiteral("Chat"), hover, true);
    QTest::mouseClick(bench.button(QStringLiteral("Chat")), Qt::LeftButton);
    QVERIFY(popup->isVisible());
    // Deletes both pop-ups behind the bar's back. The click, the hover and the repositioning that
    // follow each reach code that would use them, so the bar must notice that they are gone.
    delete popup;
    delete hover;
    QTest::mouseClick(bench.button(QStringLiteral("Chat")), Qt::LeftButton);
    QEvent enter(QEvent::HoverEnter);
    QApplication::sendEvent(bench.button(QStringLiteral("Chat")), &enter);
    bench.bar->adjustWidgetPosition();
    // Chat toggles, so its two clicks bring it back to unchecked.
    QVERIFY(!bench.button(QStringLiteral("Chat"))->isChecked());
}

void TestToolbarWidget::longPress()
{
    // The limit is strict: a difference of exactly 1000 is still a short press and 1001 is a long
    // one. Passing both times in lets the test run without waiting.
    QVERIFY(!ToolBarButton::isLongPress(5000, 6000));
    QVERIFY(ToolBarButton::isLongPress(5000, 6001));
    QVERIFY(!ToolBarButton::isLongPress(5000, 5200));
}

void TestToolbarWidget::shortcutSkipsCheckedButton()
{
    BarBench bench{ToolbarWidget::Vertical};
    QToolButton *laser = bench.button(QStringLiteral("Laser"));
    laser->setShortcut(QKeySequence(QStringLiteral("Ctrl+L")));
    bench.window.activateWindow();
    // Qt delivers a shortcut only in an active window, so the key presses have to wait for
    // activation.
    QVERIFY(QTest::qWaitForWindowActive(&bench.window));
    QSignalSpy clicked(bench.bar, &ToolbarWidget::onClick);
    QTest::keyClick(&bench.window, Qt::Key_L, Qt::ControlModifier);
    // A shortcut presses the button at once and clicks it a moment later.
    QVERIFY(laser->isDown());
    // The click comes later from the event loop, which QTRY_COMPARE keeps running until the count
    // is right or it times out.
    QTRY_COMPARE(clicked.count(), 1);
    QVERIFY(laser->isChecked());
    QTest::keyClick(&bench.window, Qt::Key_L, Qt::ControlModifier);
    // Laser toggles on a click, so a second shortcut would switch it off. The press is ignored
    // while it is checked: it does not even go down.
    QVERIFY(!laser->isDown());
    QVERIFY(laser->isChecked());
}

void TestToolbarWidget::writePadSelection()
{
    BarBench bench{ToolbarWidget::Horizontal};
    ToolbarWidget *bar = bench.bar;
    // The highlight is read from the button's dynamic property "current", which is separate from
    // its checked state.
    const auto current = [&bench](const QString &key) { return bench.button(key)->property("current").toBool(); };
    bar->resetWritePadSelect();
    bar->backWritePadSelect();
    // Stepping back with nothing highlighted stays at -1 and does not wrap to the last key.
    QCOMPARE(ToolbarWidgetTestAccess::writePadIndex(*bar), -1);
    bar->nextWritePadSelect();
    QVERIFY(current(QStringLiteral("Select")));
    bar->nextWritePadSelect();
    QVERIFY(!current(QStringLiteral("Select")));
    QVERIFY(current(QStringLiteral("Chalk")));
    QString key;
    // Starts as true, so the false expected below shows that the call wrote to it.
    bool checked = true;
    bench.button(QStringLiteral("Chalk"))->setChecked(true);
    bar->sureWritePadSelect(key, checked);
    QCOMPARE(key, QStringLiteral("Chalk"));
    QVERIFY(!checked);
    // Confirming a drawing mode that is already checked reports false but leaves the button
    // checked. Laser, confirmed further down, is really unchecked.
    QVERIFY(bench.button(QStringLiteral("Chalk"))->isChecked());
    // Starting from index 1, three steps reach Screenshot at 4 and the other three stay there, so
    // the highlight stops at the end.
    for (int i = 0; i < 6; ++i)
        bar->nextWritePadSelect();
    QCOMPARE(ToolbarWidgetTestAccess::writePadIndex(*bar), 4);
    QVERIFY(current(QStringLiteral("Screenshot")));
    bar->createByTypes({QStringLiteral("Laser"), QStringLiteral("Chat")});
    // The key list has changed, so the highlight is reset first and the next step lands on Laser
    // at index 0.
    bar->resetWritePadSelect();
    bar->nextWritePadSelect();
    bench.button(QStringLiteral("Laser"))->setChecked(true);
    bar->sureWritePadSelect(key, checked);
    QCOMPARE(key, QStringLiteral("Laser"));
    QVERIFY(!checked);
    QVERIFY(!bench.button(QStringLiteral("Laser"))->isChecked());
    // Removes the button but not its place among the write-pad keys, so the next step lands on a
    // key without a button and logs a message.
    bar->removeButton(QStringLiteral("Chat"));
    MessageCapture log;
    bar->nextWritePadSelect();
    QCOMPARE(log.count(QStringLiteral("===btn is null")), 1);
    key.clear();
    checked = true;
    bar->sureWritePadSelect(key, checked);
    // The key is still reported when its button is gone, and checked reads true as it did before
    // the call.
    QCOMPARE(key, QStringLiteral("Chat"));
    QVERIFY(checked);
}

void TestToolbarWidget::toolTipsAndUnknownKeys()
{
    QWidget window;
    auto *bar = new ToolbarWidget(&window);
    // There is no Laser button yet, so this text is dropped, and the later build uses the built-in
    // tip.
    bar->setToolTip(QStringLiteral("Laser"), QStringLiteral("ignored"));
    // Set before the build, because the tips are expected on the buttons as soon as they have been
    // created.
    bar->setShowToolTip(true);
    bar->createByTypes({QStringLiteral("Laser"), QStringLiteral("Screenshot"), QStringLiteral("Nothing")});
    QCOMPARE(bar->getButton(QStringLiteral("Laser"))->toolTip(), QStringLiteral("Laser Pointer(Ctrl+L)"));
    QVERIFY(bar->getButton(QStringLiteral("Screenshot"))->toolTip().isEmpty());
    QVERIFY(bar->getButton(QStringLiteral("Nothing")));
    MessageCapture log;
    bar->setButtonChecked(QStringLiteral("Missing"), true);
    QCOMPARE(log.count(QStringLiteral("==not contains==")), 1);
    // These calls must put up with an unknown key, and none of them may create a button for it.
    bar->setEnable(QStringLiteral("Missing"), false);
    bar->installClickWidget(QStringLiteral("Missing"), &window, false);
    bar->updateButtonImages(QStringLiteral("Missing"), QString(), QString(), QString());
    QVERIFY(!bar->getButton(QStringLiteral("Missing")));
    bar->setShowToolTip(false);
    // With tips switched off a new text is not applied, and the button keeps the tip it was built
    // with.
    bar->setToolTip(QStringLiteral("Laser"), QStringLiteral("new"));
    QCOMPARE(bar->getButton(QStringLiteral("Laser"))->toolTip(), QStringLiteral("Laser Pointer(Ctrl+L)"));
}

// The moc output is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
OCUVI_TEST_CLASS(TestToolbarWidget)
#include "tst_toolbarwidget.moc"
