// The tool button's pop-up panels: where they open and stay, which presses
// open them (a click, a right click, a press held over a second), the hover
// panel's 200 ms grace, disabled buttons, destroyed panels and shortcuts.
#include "widgets/CustomToolButton.h"

#include "TestSuite.h"

#include <QShortcut>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

const QSize kWindowSize(600, 400);
const QSize kPanelSize(120, 60);

// A window with one 36 x 36 button at a given place and a panel that is a
// child of the window.
struct ToolBench
{
    explicit ToolBench(const QPoint &buttonAt, SettingWidgetDirection direction = SettingWidgetTop,
                       bool checkFollowsPanel = false)
    {
        window.setFixedSize(kWindowSize);
        button = new CustomToolButton(checkFollowsPanel, &window, direction);
        button->setGeometry(QRect(buttonAt, QSize(36, 36)));
        panel = new QWidget(&window);
        panel->setFixedSize(kPanelSize);
        panel->hide();
        window.show();
    }
    bool exposed() { return QTest::qWaitForWindowExposed(&window); }
    QTimer *hoverTimer() const { return button->findChild<QTimer *>(); }

    QWidget window;
    CustomToolButton *button = nullptr;
    QWidget *panel = nullptr;
};

void sendHover(QWidget *widget, QEvent::Type type)
{
    QHoverEvent hover(type, QPointF(5, 5), QPointF(-1, -1));
    QApplication::sendEvent(widget, &hover);
}

void sendPlain(QWidget *widget, QEvent::Type type)
{
    QEvent event(type);
    QApplication::sendEvent(widget, &event);
}

} // namespace

class TestToolButton : public QObject
{
    Q_OBJECT

private slots:
    void clickPanelPlacement_data();
    void clickPanelPlacement();
    void otherSides_data();
    void otherSides();
    void rightClickPanel_data();
    void rightClickPanel();
    void hoverPanelGrace();
    void clickPanelClosesOnFocusLoss();
    void disabledButtonOpensNothing();
    void destroyedPanelsAreForgotten();
    void checkedButtonIgnoresItsShortcut();
    void imageStyle();
};

void TestToolButton::clickPanelPlacement_data()
{
    QTest::addColumn<QPoint>("buttonAt");
    QTest::addColumn<QRect>("panel");
    // Centred over the button's top edge, 25 px above it.
    QTest::newRow("room enough") << QPoint(100, 300) << QRect(QPoint(58, 215), kPanelSize);
    // It would end at 637: it ends 14 px before the window's right edge instead.
    QTest::newRow("near the right edge") << QPoint(560, 300) << QRect(QPoint(467, 215), kPanelSize);
    // It would start at -42: it starts 14 px in.
    QTest::newRow("near the left edge") << QPoint(0, 300) << QRect(QPoint(14, 215), kPanelSize);
}

void TestToolButton::clickPanelPlacement()
{
    QFETCH(QPoint, buttonAt);
    QFETCH(QRect, panel);
    ToolBench bench(buttonAt);
    bench.button->setClickWidget(bench.panel, false);
    QVERIFY(bench.exposed());
    QTest::mouseClick(bench.button, Qt::LeftButton, Qt::NoModifier, QPoint(18, 18));
    QVERIFY(bench.panel->isVisible());
    QCOMPARE(bench.panel->geometry(), panel);
    // It stays there when something moves it.
    bench.panel->move(0, 0);
    QCOMPARE(bench.panel->geometry(), panel);
}

void TestToolButton::otherSides_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<QPoint>("centre");
    // The button's centre is (217, 217).
    QTest::newRow("below, 6 px away") << int(SettingWidgetBottom) << QPoint(217, 217 + 48 + 6);
    QTest::newRow("left") << int(SettingWidgetLeft) << QPoint(217 - 78 - 14, 217);
    QTest::newRow("right") << int(SettingWidgetRight) << QPoint(217 + 78 - 14, 217);
}

void TestToolButton::otherSides()
{
    QFETCH(int, direction);
    QFETCH(QPoint, centre);
    ToolBench bench(QPoint(200, 200), SettingWidgetDirection(direction));
    bench.button->setClickWidget(bench.panel, false);
    QVERIFY(bench.exposed());
    QTest::mouseClick(bench.button, Qt::LeftButton, Qt::NoModifier, QPoint(18, 18));
    QVERIFY(bench.panel->isVisible());
    QCOMPARE(bench.panel->geometry().center(), centre);
}

void TestToolButton::rightClickPanel_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("heldMs");
    QTest::addColumn<bool>("opens");
    QTest::newRow("short left click") << int(Qt::LeftButton) << 100 << false;
    QTest::newRow("left held a second") << int(Qt::LeftButton) << 1000 << false;
    QTest::newRow("left held longer") << int(Qt::LeftButton) << 1001 << true;
    QTest::newRow("short right click") << int(Qt::RightButton) << 100 << true;
    QTest::newRow("middle held longer") << int(Qt::MiddleButton) << 1500 << true;
}

// The press is timed by the events' own times, as the window system stamps
// them, so nothing waits here.
void TestToolButton::rightClickPanel()
{
    QFETCH(int, button);
    QFETCH(int, heldMs);
    QFETCH(bool, opens);
    ToolBench bench(QPoint(100, 300));
    bench.button->setRightClickWidget(bench.panel, false);
    QVERIFY(bench.exposed());
    const QPoint at(18, 18);
    const auto mouse = [&](QEvent::Type type, Qt::MouseButtons held, ulong time) {
        QMouseEvent event(type, at, bench.button->mapToGlobal(at), Qt::MouseButton(button), held, Qt::NoModifier);
        event.setTimestamp(time);
        QApplication::sendEvent(bench.button, &event);
    };
    const ulong pressedAt = 500000;
    mouse(QEvent::MouseButtonPress, Qt::MouseButton(button), pressedAt);
    mouse(QEvent::MouseButtonRelease, Qt::NoButton, pressedAt + ulong(heldMs));
    QCoreApplication::processEvents();
    QCOMPARE(bench.panel->isVisible(), opens);
    if (opens)
        QCOMPARE(bench.panel->geometry(), QRect(QPoint(58, 215), kPanelSize));
}

void TestToolButton::hoverPanelGrace()
{
    ToolBench bench(QPoint(100, 300), SettingWidgetTop, true);
    bench.button->setCheckable(true);
    bench.button->setChecked(true);
    bench.button->setHoverWidget(bench.panel, false);
    QVERIFY(bench.exposed());
    QTimer *grace = bench.hoverTimer();
    QVERIFY(grace);
    QCOMPARE(grace->interval(), 200);
    QVERIFY(grace->isSingleShot());

    sendHover(bench.button, QEvent::HoverEnter);
    QVERIFY(bench.panel->isVisible());
    sendHover(bench.button, QEvent::HoverLeave);
    QVERIFY(grace->isActive());
    // Reaching the panel in time keeps it open.
    sendPlain(bench.panel, QEvent::Enter);
    QVERIFY(!grace->isActive());
    QTest::qWait(300);
    QVERIFY(bench.panel->isVisible());
    sendPlain(bench.panel, QEvent::Leave);
    QVERIFY(grace->isActive());
    QTRY_VERIFY(!bench.panel->isVisible());
    // Closing a panel unchecks a button whose check follows its panels.
    QVERIFY(!bench.button->isChecked());
}

// An activated click panel closes when it loses the focus, unless the
// pointer is on the button (a click on the button takes the focus first).
void TestToolButton::clickPanelClosesOnFocusLoss()
{
    ToolBench bench(QPoint(100, 300), SettingWidgetTop, true);
    auto *elsewhere = new QWidget(&bench.window);
    elsewhere->setFocusPolicy(Qt::StrongFocus);
    elsewhere->setGeometry(400, 20, 50, 50);
    elsewhere->show();
    bench.panel->setFocusPolicy(Qt::StrongFocus);
    bench.button->setCheckable(true);
    bench.button->setClickWidget(bench.panel, true);
    QVERIFY(bench.exposed());
    bench.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&bench.window));

    QCursor::setPos(bench.button->mapToGlobal(QPoint(18, 18)));
    QTRY_VERIFY(bench.button->rect().contains(bench.button->mapFromGlobal(QCursor::pos())));
    // The window's first tab stop, the button, holds the focus: the panel
    // takes it only after the button has taken its click.
    QVERIFY(bench.button->hasFocus());
    QTest::mouseClick(bench.button, Qt::LeftButton, Qt::NoModifier, QPoint(18, 18));
    QTRY_VERIFY(bench.panel->isVisible());
    QTRY_VERIFY(bench.panel->hasFocus());
    QVERIFY(bench.button->isChecked());
    bench.button->setFocus();
    QTRY_VERIFY(bench.button->hasFocus());
    QVERIFY(bench.panel->isVisible());

    bench.panel->setFocus();
    QTRY_VERIFY(bench.panel->hasFocus());
    QCursor::setPos(bench.window.mapToGlobal(QPoint(300, 100)));
    QTRY_VERIFY(!bench.button->rect().contains(bench.button->mapFromGlobal(QCursor::pos())));
    elsewhere->setFocus();
    QTRY_VERIFY(!bench.panel->isVisible());
    QVERIFY(!bench.button->isChecked());
}

void TestToolButton::disabledButtonOpensNothing()
{
    ToolBench bench(QPoint(100, 300));
    auto *rightPanel = new QWidget(&bench.window);
    rightPanel->hide();
    bench.button->setClickWidget(bench.panel, false);
    bench.button->setRightClickWidget(rightPanel, false);
    bench.button->setEnabled(false);
    QVERIFY(bench.exposed());
    QTest::mouseClick(bench.button, Qt::LeftButton, Qt::NoModifier, QPoint(18, 18));
    QTest::mouseClick(bench.button, Qt::RightButton, Qt::NoModifier, QPoint(18, 18));
    sendHover(bench.button, QEvent::HoverEnter);
    QVERIFY(!bench.panel->isVisible());
    QVERIFY(!rightPanel->isVisible());
    // Its panels are still placed when shown by their owner.
    bench.panel->show();
    QCOMPARE(bench.panel->geometry(), QRect(QPoint(58, 215), kPanelSize));
}

void TestToolButton::destroyedPanelsAreForgotten()
{
    ToolBench bench(QPoint(100, 300));
    auto *rightPanel = new QWidget(&bench.window);
    auto *hoverPanel = new QWidget(&bench.window);
    bench.button->setClickWidget(bench.panel, false);
    bench.button->setRightClickWidget(rightPanel, false);
    bench.button->setHoverWidget(hoverPanel, false);
    QVERIFY(bench.exposed());
    sendHover(bench.button, QEvent::HoverEnter);
    sendHover(bench.button, QEvent::HoverLeave);
    QTimer *grace = bench.hoverTimer();
    QVERIFY(grace->isActive());
    delete bench.panel;
    delete rightPanel;
    delete hoverPanel;
    QTest::mouseClick(bench.button, Qt::LeftButton, Qt::NoModifier, QPoint(18, 18));
    QTest::mouseClick(bench.button, Qt::RightButton, Qt::NoModifier, QPoint(18, 18));
    bench.button->adjustWidgetPosition();
    QTRY_VERIFY(!grace->isActive());
    QVERIFY(bench.button->isVisible());
}

void TestToolButton::checkedButtonIgnoresItsShortcut()
{
    ToolBench bench(QPoint(100, 300));
    bench.button->setCheckable(true);
    bench.button->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    QVERIFY(bench.exposed());
    bench.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&bench.window));
    // A shortcut clicks a button after a short animation.
    QTest::keyClick(&bench.window, Qt::Key_E, Qt::ControlModifier);
    QTRY_VERIFY(bench.button->isChecked());
    QTest::keyClick(&bench.window, Qt::Key_E, Qt::ControlModifier);
    QTest::qWait(250);
    QVERIFY(bench.button->isChecked());
}

void TestToolButton::imageStyle()
{
    CustomToolButton button(false, nullptr, SettingWidgetTop);
    button.updateImage(QStringLiteral("n.png"), QStringLiteral("c.png"), QStringLiteral("h.png"),
                       QStringLiteral("d.png"));
    const QString style = button.styleSheet();
    QVERIFY(style.startsWith(QLatin1String("QToolButton{background: transparent;padding:0px;margin:0px;"
                                           "border-radius: 4px; image:url(n.png);}QToolButton:hover{image:url(h.png);")));
    QVERIFY(style.contains(QLatin1String("QToolButton:disabled{image:url(d.png);}")));
    QVERIFY(style.contains(QLatin1String("QToolButton:checked:disabled{image:url(d.png);}")));
    QVERIFY(style.endsWith(QLatin1String("QToolButton[current=true]:checked{background: #F5F6F7;"
                                         "border-radius: 4px;image:url(c.png);}")));
}

OCUVI_TEST_CLASS(TestToolButton)
#include "tst_toolbutton.moc"
