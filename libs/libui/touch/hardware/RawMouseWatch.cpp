#include "RawMouseWatch.h"

#include <QCoreApplication>
#include <QDebug>
#include <QX11Info>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <cstdlib>

namespace {

// X button numbers: 1 left, 2 middle, 3 right, 4 and 5 the wheel up and down.
int kindOf(uint32_t button)
{
    switch (button) {
    case 1:
        return RawMouseWatch::LeftButton;
    case 2:
        return RawMouseWatch::MiddleButton;
    case 3:
        return RawMouseWatch::RightButton;
    case 4:
    case 5:
        return RawMouseWatch::Wheel;
    default:
        return 0;
    }
}

}

RawMouseWatch::RawMouseWatch() = default;

RawMouseWatch::~RawMouseWatch()
{
    remove();
}

bool RawMouseWatch::select(bool on)
{
    xcb_connection_t *connection = QX11Info::isPlatformX11() ? QX11Info::connection() : nullptr;
    if (!connection)
        return false;
    const xcb_query_extension_reply_t *extension = xcb_get_extension_data(connection, &xcb_input_id);
    if (!extension || !extension->present)
        return false;
    m_opcode = extension->major_opcode;
    struct
    {
        xcb_input_event_mask_t head;
        uint32_t mask;
    } mask;
    mask.head.deviceid = XCB_INPUT_DEVICE_ALL_MASTER;
    mask.head.mask_len = 1;
    mask.mask = on ? (XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE) : 0;
    xcb_generic_error_t *error = xcb_request_check(
        connection, xcb_input_xi_select_events_checked(connection, QX11Info::appRootWindow(), 1, &mask.head));
    if (!error)
        return true;
    qInfo() << "The desktop's mouse buttons cannot be watched, X error" << error->error_code;
    std::free(error);
    return false;
}

bool RawMouseWatch::install(const Callback &callback)
{
    remove();
    m_callback = callback;
    if (!select(true))
        return false;
    QCoreApplication::instance()->installNativeEventFilter(this);
    m_installed = true;
    return true;
}

void RawMouseWatch::remove()
{
    m_callback = nullptr;
    if (!m_installed)
        return;
    QCoreApplication::instance()->removeNativeEventFilter(this);
    select(false);
    m_installed = false;
}

bool RawMouseWatch::nativeEventFilter(const QByteArray &eventType, void *message, long *)
{
    if (!m_callback || eventType != "xcb_generic_event_t")
        return false;
    auto *event = static_cast<xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_GE_GENERIC)
        return false;
    auto *generic = reinterpret_cast<xcb_ge_generic_event_t *>(event);
    if (generic->extension != m_opcode
        || (generic->event_type != XCB_INPUT_RAW_BUTTON_PRESS && generic->event_type != XCB_INPUT_RAW_BUTTON_RELEASE))
        return false;
    auto *raw = reinterpret_cast<xcb_input_raw_button_press_event_t *>(event);
    const int kind = kindOf(raw->detail);
    if (kind == 0)
        return false;
    const bool pressed = generic->event_type == XCB_INPUT_RAW_BUTTON_PRESS;
    // The callback may remove the watch while it runs.
    const Callback callback = m_callback;
    if (kind == Wheel) {
        if (pressed)
            callback(Wheel, raw->detail == 4 ? 1 : -1, 0, false);
        return false;
    }
    xcb_connection_t *connection = QX11Info::connection();
    xcb_query_pointer_reply_t *pointer =
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, QX11Info::appRootWindow()), nullptr);
    const int x = pointer ? pointer->root_x : 0;
    const int y = pointer ? pointer->root_y : 0;
    std::free(pointer);
    callback(kind, x, y, pressed);
    return false;
}
