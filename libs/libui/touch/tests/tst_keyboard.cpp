/*
 * Checks when VirtualKeyboardManagerPrivate shows and hides the on-screen keyboard, with
 * FakeOnboard taking the keyboard's place on the session bus and counting the calls. A typical
 * test puts a widget into the window and gives it focus, from which the manager picks its target,
 * then sends a mouse release to the watched object and waits for Show to arrive. Every test gets a
 * new manager and window, while the fake and its bus name serve the whole run.
 */
#include "touch/VirtualKeyboard/OnboardKeyboard.h"
#include "touch/VirtualKeyboard/VirtualKeyboardManagerPrivate.h"

#include "MessageCapture.h"
#include "TestSuite.h"

#include <QComboBox>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLineEdit>
#include <QTextEdit>
#include <QtTest>

#include <memory>

namespace {

// The "onboard" keyboard as the session bus shows it.
class FakeOnboard : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.onboard.Onboard.Keyboard")
    Q_PROPERTY(bool Visible READ visible)

public:
    bool visible() const { return m_visible; }
    int shows = 0;
    int hides = 0;
    // Show and Hide set this and the bus property Visible reports it, so a later check sees the
    // effect of earlier calls.
    bool m_visible = false;

public slots:
    void Show()
    {
        ++shows;
        m_visible = true;
    }
    void Hide()
    {
        ++hides;
        m_visible = false;
    }
    // Goes through Show or Hide, so that a toggle is counted too.
    void ToggleVisible() { m_visible ? Hide() : Show(); }
};

}

// The field the manager watches for taps and the object its filter sits on.
class KeyboardManagerTestAccess
{
public:
    static QWidget *target(const VirtualKeyboardManagerPrivate &m) { return m.m_target; }
    static QObject *watched(const VirtualKeyboardManagerPrivate &m) { return m.m_watched; }
};

// A board view of the drawing board's kind, as the keyboard rules name it.
class VyoGraphicsView : public QGraphicsView
{
    Q_OBJECT

public:
    bool editing = false;
    // Invokable, so that code without this class's declaration can call it by name through the
    // meta-object.
    Q_INVOKABLE bool isEditingText() const { return editing; }
};

// A browser view of the host's kind.
class VyoWebView : public QWidget
{
    Q_OBJECT
};

class TestKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void tapOnAFieldShows_data();
    void tapOnAFieldShows();
    void boardViewWhileEditingText();
    void browserViewWaitsForTheEditField();
    void mouseInputHidesAfterTheCheck();
    void neitherServiceNorProgram();

private:
    void focus(QWidget *w);
    void release(QObject *watched);

    FakeOnboard m_onboard;
    std::unique_ptr<VirtualKeyboardManagerPrivate> m_manager;
    std::unique_ptr<QWidget> m_window;
};

void TestKeyboard::initTestCase()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    QVERIFY(bus.isConnected());
    // The object comes before the name, so that whoever sees the service appear can reach it.
    // Slots and properties are exported separately, and Visible needs the second flag.
    QVERIFY(bus.registerObject("/org/onboard/Onboard/Keyboard", &m_onboard,
                               QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties));
    // This fails if another process, such as a running keyboard, already owns the name.
    QVERIFY(bus.registerService("org.onboard.Onboard"));
}

void TestKeyboard::cleanupTestCase()
{
    QDBusConnection::sessionBus().unregisterService("org.onboard.Onboard");
    QDBusConnection::sessionBus().unregisterObject("/org/onboard/Onboard/Keyboard");
}

void TestKeyboard::init()
{
    // The fake outlives the single test, so its counters are set back by hand.
    m_onboard.shows = 0;
    m_onboard.hides = 0;
    m_onboard.m_visible = false;
    m_manager = std::make_unique<VirtualKeyboardManagerPrivate>();
    m_manager->setIsValidTouch(true);
    m_window = std::make_unique<QWidget>();
    m_window->resize(300, 200);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QCoreApplication::processEvents(); // the manager follows focus from here on
}

void TestKeyboard::cleanup()
{
    // The window goes first, so that the manager is still alive while the widgets it watches are
    // destroyed.
    m_window.reset();
    m_manager.reset();
}

void TestKeyboard::focus(QWidget *w)
{
    // The window now owns the widget. A change of parent hides a widget, so show has to follow,
    // and focus arrives only once the window is active.
    w->setParent(m_window.get());
    w->show();
    m_window->activateWindow();
    w->setFocus();
    // On a timeout this macro returns from focus alone, and the calling test runs on.
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), w, TestSuite::guardMs(5000));
}

void TestKeyboard::release(QObject *watched)
{
    // Sent straight to the object, so its event filters have run when sendEvent returns. The wait
    // below also gives an unwanted call time to arrive where a test expects none.
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(5, 5), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(watched, &up);
    // The keyboard's calls are asynchronous: let the bus deliver them.
    QTest::qWait(50);
}

void TestKeyboard::tapOnAFieldShows_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("shows");
    QTest::newRow("editable line edit") << 0 << true;
    QTest::newRow("read-only line edit") << 1 << false;
    QTest::newRow("read-only text edit") << 2 << false;
    QTest::newRow("non-editable combo box") << 3 << false;
    QTest::newRow("editable combo box") << 4 << true;
}

void TestKeyboard::tapOnAFieldShows()
{
    QFETCH(int, kind);
    QFETCH(bool, shows);
    QWidget *w = nullptr;
    if (kind <= 1) {
        auto *line = new QLineEdit;
        line->setReadOnly(kind == 1);
        w = line;
    } else if (kind == 2) {
        auto *text = new QTextEdit;
        text->setReadOnly(true);
        w = text;
    } else {
        auto *combo = new QComboBox;
        combo->setEditable(kind == 4);
        w = combo;
    }
    focus(w);
    QCOMPARE(KeyboardManagerTestAccess::target(*m_manager) != nullptr, shows);
    // A field that takes no text must not become the target, so there is nothing to tap.
    if (!shows)
        return;
    // The filter may sit on another object than the field itself, so the tap goes to what the
    // manager watches.
    release(KeyboardManagerTestAccess::watched(*m_manager));
    QTRY_COMPARE_WITH_TIMEOUT(m_onboard.shows, 1, TestSuite::guardMs(5000));
    // A widget destroyed while targeted leaves nothing behind.
    delete w;
    QVERIFY(!KeyboardManagerTestAccess::target(*m_manager));
    QVERIFY(!KeyboardManagerTestAccess::watched(*m_manager));
}

void TestKeyboard::boardViewWhileEditingText()
{
    auto *view = new VyoGraphicsView;
    view->setScene(new QGraphicsScene(view));
    focus(view);
    QCOMPARE(m_onboard.shows, 0); // not editing: the board draws
    // For a board view the manager watches the scene and not the view.
    QCOMPARE(KeyboardManagerTestAccess::watched(*m_manager), view->scene());

    auto *editing = new VyoGraphicsView;
    editing->setScene(new QGraphicsScene(editing));
    // Set before the focus arrives, because here the focus alone has to show the keyboard; no
    // release is sent.
    editing->editing = true;
    focus(editing);
    QTRY_COMPARE_WITH_TIMEOUT(m_onboard.shows, 1, TestSuite::guardMs(5000));
}

void TestKeyboard::browserViewWaitsForTheEditField()
{
    auto *web = new VyoWebView;
    web->setFocusPolicy(Qt::StrongFocus);
    focus(web);
    QVERIFY(KeyboardManagerTestAccess::target(*m_manager));
    // A tap on the page alone shows nothing, though the view is already the target; onEnterWebEdit
    // has to report an edit field first.
    release(web);
    QCOMPARE(m_onboard.shows, 0);
    m_manager->onEnterWebEdit(web);
    QTRY_COMPARE_WITH_TIMEOUT(m_onboard.shows, 1, TestSuite::guardMs(5000));
    m_manager->onLeaveWebEdit();
    // Hidden one check interval after the page left its field.
    QTRY_COMPARE_WITH_TIMEOUT(m_onboard.hides, 1, TestSuite::guardMs(VirtualKeyboardManagerPrivate::CheckMs * 4));
}

void TestKeyboard::mouseInputHidesAfterTheCheck()
{
    auto *line = new QLineEdit;
    focus(line);
    release(line);
    QTRY_COMPARE_WITH_TIMEOUT(m_onboard.shows, 1, TestSuite::guardMs(5000));
    // The re-check 1.5 s later finds it up and leaves it.
    QTest::qWait(VirtualKeyboardManagerPrivate::CheckMs + 200);
    QCOMPARE(m_onboard.shows, 1);
    QCOMPARE(m_onboard.hides, 0);
    m_manager->setIsValidTouch(false);
    release(line); // mouse input shows nothing
    // The hide comes with a later check, so the limit allows for four check intervals.
    QTRY_COMPARE_WITH_TIMEOUT(m_onboard.hides, 1, TestSuite::guardMs(VirtualKeyboardManagerPrivate::CheckMs * 4));
    QCOMPARE(m_onboard.shows, 1);
}

void TestKeyboard::neitherServiceNorProgram()
{
    // With the bus name gone and PATH leading nowhere, neither a running keyboard nor a program to
    // start can be found.
    QDBusConnection::sessionBus().unregisterService("org.onboard.Onboard");
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", "/nonexistent");
    MessageCapture capture;
    OnboardKeyboard::showTabTip();
    QVERIFY(!OnboardKeyboard::isTabTipVisible());
    qputenv("PATH", path);
    // Name and PATH are back before the comparisons below, which return on failure, because other
    // tests need both.
    QVERIFY(QDBusConnection::sessionBus().registerService("org.onboard.Onboard"));
    // The two calls together may log this once, so the question about visibility adds no message
    // of its own.
    QCOMPARE(capture.count("\"onboard\" is neither running nor installed"), 1);
    QCOMPARE(m_onboard.shows, 0);
}

OCUVI_TEST_CLASS(TestKeyboard)
#include "tst_keyboard.moc"
