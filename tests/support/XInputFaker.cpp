/*
 * Plays the part of a user at the X server: it sends key, button and motion events through the
 * XTest extension, and reads back windows, focus and pixels. Everything goes over one display
 * connection opened by the constructor and closed by the destructor. The public input methods end
 * with XSync, so the server has processed their events when they return, though the receiving
 * program may not have handled them yet.
 */
#include "XInputFaker.h"

#include <X11/XKBlib.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <xcb/xcb.h>

#include <cstdlib>

XInputFaker::XInputFaker()
    : m_display(XOpenDisplay(nullptr))
{
}

XInputFaker::~XInputFaker()
{
    if (m_display)
        XCloseDisplay(m_display);
}

// Keys go down in the order given and come up in reverse, as a hand would do it: Control_L, then
// a, is released as a, then Control_L. Modifiers must therefore come first in the list.
void XInputFaker::pressChord(const QStringList &keySymNames)
{
    QVector<KeyCode> codes;
    for (const QString &name : keySymNames)
        codes << XKeysymToKeycode(m_display, XStringToKeysym(name.toLatin1().constData()));
    for (const KeyCode code : qAsConst(codes))
        XTestFakeKeyEvent(m_display, code, True, CurrentTime);
    for (auto it = codes.crbegin(); it != codes.crend(); ++it)
        XTestFakeKeyEvent(m_display, *it, False, CurrentTime);
    XSync(m_display, False);
}

// Printable ASCII characters are their own key symbols.
void XInputFaker::typeText(const QString &text)
{
    for (const QChar c : text)
        typeKeySym(c.unicode());
    XSync(m_display, False);
}

// Sends without syncing; typeText() syncs once after the whole text. A symbol that no key of the
// current layout produces is skipped.
void XInputFaker::typeKeySym(unsigned long keySym)
{
    const KeyCode code = XKeysymToKeycode(m_display, keySym);
    if (!code)
        return;
    // Compares with the key's unshifted symbol. For "A" (0x41) the key's first symbol is "a"
    // (0x61), so Shift is held around the stroke; for "a" they are equal and it is not.
    const bool shifted = XkbKeycodeToKeysym(m_display, code, 0, 0) != keySym;
    const KeyCode shift = XKeysymToKeycode(m_display, XK_Shift_L);
    if (shifted)
        XTestFakeKeyEvent(m_display, shift, True, CurrentTime);
    XTestFakeKeyEvent(m_display, code, True, CurrentTime);
    XTestFakeKeyEvent(m_display, code, False, CurrentTime);
    if (shifted)
        XTestFakeKeyEvent(m_display, shift, False, CurrentTime);
}

void XInputFaker::click(const QPoint &screenPos)
{
    // Screen -1 means the one the pointer is on. The motion comes first because button events
    // happen where the pointer is.
    XTestFakeMotionEvent(m_display, -1, screenPos.x(), screenPos.y(), CurrentTime);
    XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
    XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    XSync(m_display, False);
}

void XInputFaker::moveTo(const QPoint &screenPos)
{
    XTestFakeMotionEvent(m_display, -1, screenPos.x(), screenPos.y(), CurrentTime);
    XSync(m_display, False);
}

// The button stays down until releaseButton() is called with the same number, so moveTo() calls in
// between make a drag.
void XInputFaker::pressButton(int button)
{
    XTestFakeButtonEvent(m_display, unsigned(button), True, CurrentTime);
    XSync(m_display, False);
}

void XInputFaker::releaseButton(int button)
{
    XTestFakeButtonEvent(m_display, unsigned(button), False, CurrentTime);
    XSync(m_display, False);
}

// Through xcb, whose checked request answers its own error.
bool XInputFaker::holdKey(const QString &keySymName, unsigned int modifiers)
{
    const KeyCode code = XKeysymToKeycode(m_display, XStringToKeysym(keySymName.toLatin1().constData()));
    if (!code)
        return false;
    xcb_connection_t *connection = XGetXCBConnection(m_display);
    // Grabs the key on the root window for this connection, and fails if another client already
    // holds the same key and modifiers. The grab lasts until the connection closes with this
    // object.
    const xcb_void_cookie_t cookie =
        xcb_grab_key_checked(connection, 0, DefaultRootWindow(m_display), uint16_t(modifiers), code,
                             XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    // Waits for the server's verdict; null means success, and free() accepts null.
    xcb_generic_error_t *error = xcb_request_check(connection, cookie);
    const bool held = !error;
    std::free(error);
    return held;
}

// Lists the root's viewable children in stacking order, bottom first. The list is empty when the
// tree query fails.
QList<XInputFaker::TopLevel> XInputFaker::topLevelWindows()
{
    QList<TopLevel> found;
    Window root = 0;
    Window parent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    const Window focus = focusedTopLevel();
    if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
        return found;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(m_display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        char *name = nullptr;
        QString title;
        if (XFetchName(m_display, children[i], &name) && name) {
            title = QString::fromUtf8(name);
            XFree(name);
        }
        // Position is relative to the parent, which is the root here, so these are screen
        // coordinates.
        found.append({title, QRect(attributes.x, attributes.y, attributes.width, attributes.height),
                      windowPid(children[i]), children[i] == focus});
    }
    if (children)
        XFree(children);
    return found;
}

// The root's child that holds the keyboard focus, 0 when none does.
unsigned long XInputFaker::focusedTopLevel()
{
    Window focus = 0;
    int revertTo = 0;
    XGetInputFocus(m_display, &focus, &revertTo);
    const Window rootWindow = DefaultRootWindow(m_display);
    // None and PointerRoot are special values, not windows. Otherwise the loop climbs from the
    // focused window, which may be nested deep inside, until its parent is the root.
    while (focus != None && focus != PointerRoot && focus != rootWindow) {
        Window root = 0;
        Window parent = 0;
        Window *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(m_display, focus, &root, &parent, &children, &count))
            return 0;
        // Only the parent is of interest, but the child list is allocated with each query and must
        // be freed.
        if (children)
            XFree(children);
        if (parent == rootWindow)
            return focus;
        focus = parent;
    }
    return 0;
}

qint64 XInputFaker::windowPid(unsigned long window)
{
    // True asks for an existing atom only, so None means nobody on this server has ever used the
    // property.
    const Atom property = XInternAtom(m_display, "_NET_WM_PID", True);
    if (property == None)
        return 0;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char *data = nullptr;
    qint64 pid = 0;
    // Xlib hands over format 32 items as C longs, even where a long has 64 bits, hence the
    // unsigned long read below.
    if (XGetWindowProperty(m_display, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &remaining, &data) == Success
        && data && format == 32 && count == 1)
        pid = qint64(*reinterpret_cast<unsigned long *>(data));
    if (data)
        XFree(data);
    return pid;
}

// The rectangle must lie within the root window, or the server refuses the request.
QImage XInputFaker::grabScreen(const QRect &screenRect)
{
    XImage *image = XGetImage(m_display, DefaultRootWindow(m_display), screenRect.x(), screenRect.y(),
                              screenRect.width(), screenRect.height(), AllPlanes, ZPixmap);
    if (!image)
        return QImage();
    QImage picture(screenRect.size(), QImage::Format_RGB32);
    for (int y = 0; y < screenRect.height(); ++y) {
        // The alpha byte is filled in by hand: pixel 0x00336699 becomes 0xFF336699.
        for (int x = 0; x < screenRect.width(); ++x)
            picture.setPixel(x, y, QRgb(XGetPixel(image, x, y)) | 0xFF000000);
    }
    XDestroyImage(image);
    return picture;
}
