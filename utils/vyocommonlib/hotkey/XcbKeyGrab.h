#pragma once

#include <QKeySequence>
#include <QVector>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

// One key and modifier combination grabbed on the root window of the
// application's X connection: plain and with every mix of Num Lock and Caps
// Lock, so a lit lock does not hide the key. Only key presses reported to the
// root window come from the grab.
class XcbKeyGrab
{
public:
    XcbKeyGrab();
    ~XcbKeyGrab();
    XcbKeyGrab(const XcbKeyGrab &) = delete;
    XcbKeyGrab &operator=(const XcbKeyGrab &) = delete;

    // False, with nothing held, when the sequence is not one key with
    // Shift/Ctrl/Alt/Meta, there is no X display, or another client already
    // grabs the combination.
    bool grab(const QKeySequence &sequence);
    void ungrab();
    bool isGrabbed() const;
    bool isPress(const xcb_generic_event_t *event) const;

private:
    bool translate(const QKeySequence &sequence);
    QVector<uint16_t> lockVariants() const;
    uint16_t numLockMask(xcb_key_symbols_t *symbols) const;
    void ungrabVariants();

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_keycode_t m_keycode = 0;
    uint16_t m_modifiers = 0;
    uint16_t m_numLock = 0;
    bool m_grabbed = false;
};
