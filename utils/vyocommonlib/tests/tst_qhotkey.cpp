#include "hotkey/QHotkey.h"

#include "TestSuite.h"

#include <QSignalSpy>
#include <QtTest>

#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <cstdlib>
#include <memory>

namespace {

// Real key presses on the test display, as the user's keyboard gives them.
class FakeKeyboard
{
public:
    FakeKeyboard()
        : m_display(XOpenDisplay(nullptr))
    {
    }
    ~FakeKeyboard()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    bool isValid() const { return m_display; }

    void press(const QVector<KeySym> &chord)
    {
        for (const KeySym key : chord)
            XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, key), True, CurrentTime);
        for (auto it = chord.crbegin(); it != chord.crend(); ++it)
            XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, *it), False, CurrentTime);
        XSync(m_display, False);
    }
    bool numLockOn() const
    {
        unsigned int state = 0;
        XkbGetIndicatorState(m_display, XkbUseCoreKbd, &state);
        // Num Lock is the second indicator of the core keyboard.
        return state & 0x2;
    }

private:
    Display *m_display;
};

// A second X client that takes a key grab before the hot key tries it.
class OtherClient
{
public:
    OtherClient()
        : m_connection(xcb_connect(nullptr, nullptr))
    {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    }
    ~OtherClient() { xcb_disconnect(m_connection); }

    bool grab(xcb_keysym_t keysym, uint16_t modifiers)
    {
        xcb_key_symbols_t *symbols = xcb_key_symbols_alloc(m_connection);
        xcb_keycode_t *codes = xcb_key_symbols_get_keycode(symbols, keysym);
        const xcb_keycode_t code = codes ? *codes : 0;
        std::free(codes);
        xcb_key_symbols_free(symbols);
        const auto cookie = xcb_grab_key_checked(m_connection, 0, m_root, modifiers, code, XCB_GRAB_MODE_ASYNC,
                                                 XCB_GRAB_MODE_ASYNC);
        xcb_generic_error_t *error = xcb_request_check(m_connection, cookie);
        std::free(error);
        return code && !error;
    }

private:
    xcb_connection_t *m_connection;
    xcb_window_t m_root = 0;
};

} // namespace

class TestQHotkey : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_keyboard.isValid());
    }

    void pressActivates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVector<KeySym>>("chord");
        QTest::newRow("ctrl+shift+letter") << "Ctrl+Shift+R" << QVector<KeySym>{XK_Control_L, XK_Shift_L, XK_r};
        QTest::newRow("alt+function key") << "Alt+F9" << QVector<KeySym>{XK_Alt_L, XK_F9};
        QTest::newRow("ctrl+arrow") << "Ctrl+Left" << QVector<KeySym>{XK_Control_L, XK_Left};
    }

    void pressActivates()
    {
        QFETCH(QString, text);
        QFETCH(QVector<KeySym>, chord);
        QHotkey hotkey;
        QSignalSpy activated(&hotkey, &QHotkey::activated);
        QVERIFY(hotkey.setShortcut(QKeySequence(text), true));
        QVERIFY(hotkey.isRegistered());

        m_keyboard.press(chord);
        QVERIFY(activated.wait(5000));
        // The key alone, without its modifiers, is not the hot key.
        m_keyboard.press({chord.last()});
        QVERIFY(!activated.wait(300));
        QCOMPARE(activated.count(), 1);
    }

    void numLockStillActivates()
    {
        QHotkey hotkey;
        QSignalSpy activated(&hotkey, &QHotkey::activated);
        QVERIFY(hotkey.setShortcut(QKeySequence("Ctrl+Shift+M"), true));

        m_keyboard.press({XK_Num_Lock});
        QTRY_VERIFY(m_keyboard.numLockOn());
        m_keyboard.press({XK_Control_L, XK_Shift_L, XK_m});
        const bool fired = activated.wait(5000);
        m_keyboard.press({XK_Num_Lock});
        QTRY_VERIFY(!m_keyboard.numLockOn());
        QVERIFY(fired);
    }

    void keyHeldByAnotherClientFails()
    {
        OtherClient other;
        QVERIFY(other.grab(XK_F10, XCB_MOD_MASK_CONTROL));
        QHotkey hotkey;
        QVERIFY(!hotkey.setShortcut(QKeySequence("Ctrl+F10"), true));
        QVERIFY(!hotkey.isRegistered());
        // A sequence nobody holds still registers on the same object.
        QVERIFY(hotkey.setShortcut(QKeySequence("Ctrl+F11"), true));
    }

    void failedGrabKeepsNothing()
    {
        // The other client holds only the Caps Lock form: the plain form the
        // hot key got first must be given back.
        QHotkey hotkey;
        {
            OtherClient other;
            QVERIFY(other.grab(XK_F12, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_LOCK));
            QVERIFY(!hotkey.setShortcut(QKeySequence("Ctrl+F12"), true));
        }
        OtherClient later;
        QVERIFY(later.grab(XK_F12, XCB_MOD_MASK_CONTROL));
    }

    void unregisterReleasesTheKey()
    {
        QHotkey hotkey;
        QSignalSpy activated(&hotkey, &QHotkey::activated);
        QVERIFY(hotkey.setShortcut(QKeySequence("Ctrl+Alt+K"), true));
        QVERIFY(hotkey.setRegistered(false));
        QVERIFY(!hotkey.isRegistered());
        QCOMPARE(hotkey.shortcut(), QKeySequence("Ctrl+Alt+K"));

        m_keyboard.press({XK_Control_L, XK_Alt_L, XK_k});
        QVERIFY(!activated.wait(300));
        OtherClient other;
        QVERIFY(other.grab(XK_k, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1));
    }

    void destructionAndReplacementRelease()
    {
        {
            QHotkey gone;
            QVERIFY(gone.setShortcut(QKeySequence("Shift+F5"), true));
        }
        QHotkey replaced;
        QVERIFY(replaced.setShortcut(QKeySequence("Shift+F6"), true));
        QVERIFY(replaced.setShortcut(QKeySequence("Shift+F7"), true));
        OtherClient other;
        QVERIFY(other.grab(XK_F5, XCB_MOD_MASK_SHIFT));
        QVERIFY(other.grab(XK_F6, XCB_MOD_MASK_SHIFT));
        QVERIFY(!other.grab(XK_F7, XCB_MOD_MASK_SHIFT));
    }

    void unusableSequencesFail_data()
    {
        QTest::addColumn<QKeySequence>("sequence");
        QTest::newRow("empty") << QKeySequence();
        QTest::newRow("two chords") << QKeySequence("Ctrl+A, Ctrl+B");
        QTest::newRow("modifier only") << QKeySequence(Qt::CTRL + Qt::Key_Control);
    }

    void unusableSequencesFail()
    {
        QFETCH(QKeySequence, sequence);
        QHotkey hotkey;
        QVERIFY(!hotkey.setShortcut(sequence, true));
        QVERIFY(!hotkey.isRegistered());
    }

private:
    FakeKeyboard m_keyboard;
};

OCUVI_TEST_CLASS(TestQHotkey)
#include "tst_qhotkey.moc"
