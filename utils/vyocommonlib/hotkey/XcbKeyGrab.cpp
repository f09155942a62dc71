#include "XcbKeyGrab.h"

#include <QCoreApplication>
#include <QDebug>
#include <QX11Info>

#include <X11/keysym.h>

#include <cstdlib>
#include <memory>

namespace {

// Qt keys outside Latin-1 and the X key symbols they stand for. Latin-1 keys
// (space to ÿ) carry their key symbol as their Qt value.
struct KeysymRow
{
    int key;
    xcb_keysym_t keysym;
};

const KeysymRow kKeysyms[] = {
    {Qt::Key_Escape, XK_Escape},       {Qt::Key_Tab, XK_Tab},
    {Qt::Key_Backtab, XK_ISO_Left_Tab}, {Qt::Key_Backspace, XK_BackSpace},
    {Qt::Key_Return, XK_Return},       {Qt::Key_Enter, XK_KP_Enter},
    {Qt::Key_Insert, XK_Insert},       {Qt::Key_Delete, XK_Delete},
    {Qt::Key_Pause, XK_Pause},         {Qt::Key_Print, XK_Print},
    {Qt::Key_SysReq, XK_Sys_Req},      {Qt::Key_Clear, XK_Clear},
    {Qt::Key_Home, XK_Home},           {Qt::Key_End, XK_End},
    {Qt::Key_Left, XK_Left},           {Qt::Key_Up, XK_Up},
    {Qt::Key_Right, XK_Right},         {Qt::Key_Down, XK_Down},
    {Qt::Key_PageUp, XK_Page_Up},      {Qt::Key_PageDown, XK_Page_Down},
    {Qt::Key_Menu, XK_Menu},           {Qt::Key_Help, XK_Help},
    {Qt::Key_ScrollLock, XK_Scroll_Lock},
};

// Modifiers a sequence may carry, and the X masks they grab with.
struct ModifierRow
{
    Qt::KeyboardModifier modifier;
    uint16_t mask;
};

const ModifierRow kModifiers[] = {
    {Qt::ShiftModifier, XCB_MOD_MASK_SHIFT},
    {Qt::ControlModifier, XCB_MOD_MASK_CONTROL},
    {Qt::AltModifier, XCB_MOD_MASK_1},
    {Qt::MetaModifier, XCB_MOD_MASK_4},
};

constexpr uint16_t kMatchedModifiers = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;
constexpr uint8_t kBadAccess = 10;

xcb_keysym_t keysymOf(int key)
{
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return XK_F1 + xcb_keysym_t(key - Qt::Key_F1);
    if (key >= Qt::Key_Space && key <= Qt::Key_ydiaeresis)
        return xcb_keysym_t(key);
    for (const KeysymRow &row : kKeysyms) {
        if (row.key == key)
            return row.keysym;
    }
    return XCB_NO_SYMBOL;
}

using KeySymbols = std::unique_ptr<xcb_key_symbols_t, decltype(&xcb_key_symbols_free)>;
using KeyCodes = std::unique_ptr<xcb_keycode_t, decltype(&std::free)>;

KeyCodes keycodesOf(xcb_key_symbols_t *symbols, xcb_keysym_t keysym)
{
    return KeyCodes(xcb_key_symbols_get_keycode(symbols, keysym), &std::free);
}

} // namespace

XcbKeyGrab::XcbKeyGrab()
{
    if (!QX11Info::isPlatformX11())
        return;
    m_connection = QX11Info::connection();
    m_root = QX11Info::appRootWindow();
}

XcbKeyGrab::~XcbKeyGrab()
{
    ungrab();
}

bool XcbKeyGrab::isGrabbed() const
{
    return m_grabbed;
}

bool XcbKeyGrab::translate(const QKeySequence &sequence)
{
    if (sequence.count() != 1)
        return false;
    const int combined = sequence[0];
    const auto modifiers = Qt::KeyboardModifiers(combined & Qt::KeyboardModifierMask);
    if (modifiers & ~(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::KeypadModifier))
        return false;
    const xcb_keysym_t keysym = keysymOf(combined & ~Qt::KeyboardModifierMask);
    if (keysym == XCB_NO_SYMBOL)
        return false;

    KeySymbols symbols(xcb_key_symbols_alloc(m_connection), &xcb_key_symbols_free);
    if (!symbols)
        return false;
    const KeyCodes keycodes = keycodesOf(symbols.get(), keysym);
    if (!keycodes || *keycodes == XCB_NO_SYMBOL)
        return false;
    m_keycode = *keycodes;
    m_modifiers = 0;
    for (const ModifierRow &row : kModifiers) {
        if (modifiers & row.modifier)
            m_modifiers |= row.mask;
    }
    m_numLock = numLockMask(symbols.get());
    return true;
}

// The modifier bit the keyboard map gives Num Lock (Mod2 on usual maps).
uint16_t XcbKeyGrab::numLockMask(xcb_key_symbols_t *symbols) const
{
    const KeyCodes numLockCodes = keycodesOf(symbols, XK_Num_Lock);
    if (!numLockCodes || *numLockCodes == XCB_NO_SYMBOL)
        return 0;
    std::unique_ptr<xcb_get_modifier_mapping_reply_t, decltype(&std::free)> mapping(
        xcb_get_modifier_mapping_reply(m_connection, xcb_get_modifier_mapping(m_connection), nullptr), &std::free);
    if (!mapping)
        return 0;
    const xcb_keycode_t *codes = xcb_get_modifier_mapping_keycodes(mapping.get());
    const int perModifier = mapping->keycodes_per_modifier;
    for (int modifier = 0; modifier < 8; ++modifier) {
        for (int i = 0; i < perModifier; ++i) {
            if (codes[modifier * perModifier + i] == *numLockCodes)
                return uint16_t(1u << modifier);
        }
    }
    return 0;
}

QVector<uint16_t> XcbKeyGrab::lockVariants() const
{
    QVector<uint16_t> variants{0, XCB_MOD_MASK_LOCK};
    if (m_numLock)
        variants << m_numLock << uint16_t(m_numLock | XCB_MOD_MASK_LOCK);
    return variants;
}

bool XcbKeyGrab::grab(const QKeySequence &sequence)
{
    ungrab();
    if (!m_connection || xcb_connection_has_error(m_connection) || !translate(sequence))
        return false;

    QVector<xcb_void_cookie_t> cookies;
    for (const uint16_t lock : lockVariants()) {
        cookies << xcb_grab_key_checked(m_connection, 0, m_root, m_modifiers | lock, m_keycode,
                                        XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    }
    bool accepted = true;
    for (const xcb_void_cookie_t cookie : qAsConst(cookies)) {
        std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(xcb_request_check(m_connection, cookie),
                                                                         &std::free);
        if (!error)
            continue;
        accepted = false;
        if (error->error_code == kBadAccess)
            qWarning() << "XcbKeyGrab: the key is grabbed by another client";
        else
            qWarning() << "XcbKeyGrab: grab refused with X error" << error->error_code;
    }
    // Whatever part of the set was granted goes back: half a hot key would
    // fire only with some locks lit.
    if (!accepted) {
        ungrabVariants();
        return false;
    }
    m_grabbed = true;
    return true;
}

void XcbKeyGrab::ungrab()
{
    if (!m_grabbed)
        return;
    m_grabbed = false;
    ungrabVariants();
}

void XcbKeyGrab::ungrabVariants()
{
    // The application's connection is gone with the application.
    if (!QCoreApplication::instance() || xcb_connection_has_error(m_connection))
        return;
    for (const uint16_t lock : lockVariants())
        xcb_ungrab_key(m_connection, m_keycode, m_root, m_modifiers | lock);
    xcb_flush(m_connection);
}

bool XcbKeyGrab::isPress(const xcb_generic_event_t *event) const
{
    if (!m_grabbed || (event->response_type & ~0x80) != XCB_KEY_PRESS)
        return false;
    const auto *press = reinterpret_cast<const xcb_key_press_event_t *>(event);
    return press->event == m_root && press->detail == m_keycode && (press->state & kMatchedModifiers) == m_modifiers;
}
