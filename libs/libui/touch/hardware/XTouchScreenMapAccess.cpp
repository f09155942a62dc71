/*
 * Asks the X server, over Qt's own xcb connection, for direct-touch devices, outputs in use and
 * the screen size, and writes one device's coordinate matrix. The calls that need an extension get
 * the connection through connectionWith, which yields null off X11 or without that extension, and
 * the caller then returns an empty result or false. Requests are sent and awaited one at a time,
 * so each lookup blocks for a round trip. Replies sit in owning pointers, and the iterators and
 * names read from them point into that memory, so they must not outlive the reply.
 */
#include "XTouchScreenMapAccess.h"

#include <QVector>
#include <QX11Info>

#include <xcb/randr.h>
#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <cstdlib>
#include <memory>

namespace {

// xcb hands replies and errors to the caller as malloc'd memory, so they must go back through free
// and not delete.
struct FreeXcbReply
{
    void operator()(void *reply) const { std::free(reply); }
};

// A failed request gives a null reply; the pointer then tests false and the deleter is not run.
template <typename T>
using Reply = std::unique_ptr<T, FreeXcbReply>;

// Returns Qt's connection only if the server offers the extension. Callers must not close it,
// since Qt owns it.
xcb_connection_t *connectionWith(xcb_extension_t *extension)
{
    // The platform is checked first because there is no X connection to ask for on another one.
    if (!QX11Info::isPlatformX11())
        return nullptr;
    xcb_connection_t *connection = QX11Info::connection();
    // This record belongs to xcb's own cache, so unlike the replies it must not be freed.
    const xcb_query_extension_reply_t *present = xcb_get_extension_data(connection, extension);
    return present && present->present ? connection : nullptr;
}

xcb_atom_t atomNamed(xcb_connection_t *connection, const QByteArray &name)
{
    // The 1 means only-if-exists: an unknown name yields XCB_ATOM_NONE instead of creating an atom
    // on the server. A failed request is reported the same way, so callers have one case to test.
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, uint16_t(name.size()), name.constData()), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Tells touch screens from touch pads, whose touch class has the dependent mode instead.
bool isDirectTouch(xcb_input_xi_device_info_t *device)
{
    // Class records differ in length, so the list can only be walked with xcb's iterator and not
    // indexed as an array.
    for (auto classes = xcb_input_xi_device_info_classes_iterator(device); classes.rem;
         xcb_input_device_class_next(&classes)) {
        if (classes.data->type != XCB_INPUT_DEVICE_CLASS_TYPE_TOUCH)
            continue;
        // The cast is valid only after the type test above, as each class type has its own layout.
        auto *touch = reinterpret_cast<xcb_input_touch_class_t *>(classes.data);
        if (touch->mode == XCB_INPUT_TOUCH_MODE_DIRECT)
            return true;
    }
    return false;
}

// "VID_xxxx&PID_yyyy" from the device's "Device Product ID" property, empty without it.
QString usbIds(xcb_connection_t *connection, xcb_input_device_id_t device)
{
    const xcb_atom_t property = atomNamed(connection, QByteArrayLiteral("Device Product ID"));
    if (property == XCB_ATOM_NONE)
        return QString();
    // Offset and length count 32-bit units, so this asks for at most the two values that are
    // checked below.
    Reply<xcb_input_xi_get_property_reply_t> reply(xcb_input_xi_get_property_reply(
        connection, xcb_input_xi_get_property(connection, device, 0, property, XCB_ATOM_INTEGER, 0, 2), nullptr));
    if (!reply || reply->format != 32 || reply->num_items != 2)
        return QString();
    // The items lie inside the reply, vendor first and product second.
    const auto *ids = static_cast<const uint32_t *>(xcb_input_xi_get_property_items(reply.get()));
    // Each id is padded to four hex digits: 0x5b2f and 0x1a give "VID_5B2F&PID_001A".
    return QStringLiteral("VID_%1&PID_%2")
        .arg(ids[0] & 0xffff, 4, 16, QLatin1Char('0'))
        .arg(ids[1] & 0xffff, 4, 16, QLatin1Char('0'))
        .toUpper();
}

}

QMap<QString, int> XTouchScreenMapAccess::touchScreens()
{
    QMap<QString, int> screens;
    xcb_connection_t *connection = connectionWith(&xcb_input_id);
    if (!connection)
        return screens;
    Reply<xcb_input_xi_query_device_reply_t> reply(xcb_input_xi_query_device_reply(
        connection, xcb_input_xi_query_device(connection, XCB_INPUT_DEVICE_ALL), nullptr));
    if (!reply)
        return screens;
    for (auto it = xcb_input_xi_query_device_infos_iterator(reply.get()); it.rem; xcb_input_xi_device_info_next(&it)) {
        // Only slave pointers count. A master pointer can carry the classes of the slave that
        // drives it, so accepting masters could list one screen twice.
        if (it.data->type != XCB_INPUT_DEVICE_TYPE_SLAVE_POINTER || !isDirectTouch(it.data))
            continue;
        // The name in the reply is not null-terminated, hence the explicit length.
        const QString name = QString::fromUtf8(xcb_input_xi_device_info_name(it.data),
                                               xcb_input_xi_device_info_name_length(it.data));
        // The key joins name and USB ids, such as "Panel#VID_5B2F&PID_001A"; without ids it ends
        // in '#'. The map holds one device per key, the last one listed.
        screens.insert(name + QLatin1Char('#') + usbIds(connection, it.data->deviceid), it.data->deviceid);
    }
    return screens;
}

QMap<QString, QRect> XTouchScreenMapAccess::outputs()
{
    QMap<QString, QRect> connected;
    xcb_connection_t *connection = connectionWith(&xcb_randr_id);
    if (!connection)
        return connected;
    // The "current" request returns the configuration the server already has, without making it
    // probe the hardware for changes.
    Reply<xcb_randr_get_screen_resources_current_reply_t> resources(xcb_randr_get_screen_resources_current_reply(
        connection, xcb_randr_get_screen_resources_current(connection, QX11Info::appRootWindow()), nullptr));
    if (!resources)
        return connected;
    const xcb_randr_output_t *outputs = xcb_randr_get_screen_resources_current_outputs(resources.get());
    const int count = xcb_randr_get_screen_resources_current_outputs_length(resources.get());
    for (int i = 0; i < count; ++i) {
        Reply<xcb_randr_get_output_info_reply_t> output(xcb_randr_get_output_info_reply(
            connection, xcb_randr_get_output_info(connection, outputs[i], resources->config_timestamp), nullptr));
        // A connected output without a CRTC is not showing anything and has no position, so it is
        // left out.
        if (!output || output->connection != XCB_RANDR_CONNECTION_CONNECTED || output->crtc == XCB_NONE)
            continue;
        // The output itself carries no geometry; its place and size on the X screen come from the
        // CRTC that drives it.
        Reply<xcb_randr_get_crtc_info_reply_t> crtc(xcb_randr_get_crtc_info_reply(
            connection, xcb_randr_get_crtc_info(connection, output->crtc, resources->config_timestamp), nullptr));
        if (!crtc)
            continue;
        const QString name = QString::fromUtf8(reinterpret_cast<const char *>(xcb_randr_get_output_info_name(output.get())),
                                               xcb_randr_get_output_info_name_length(output.get()));
        connected.insert(name, QRect(crtc->x, crtc->y, crtc->width, crtc->height));
    }
    return connected;
}

QSize XTouchScreenMapAccess::screenSize()
{
    if (!QX11Info::isPlatformX11())
        return QSize();
    const xcb_setup_t *setup = xcb_get_setup(QX11Info::connection());
    // The setup data lists each X screen of the server; the one whose root window Qt uses is the
    // application's. No round trip is needed.
    for (auto it = xcb_setup_roots_iterator(setup); it.rem; xcb_screen_next(&it)) {
        if (it.data->root == QX11Info::appRootWindow())
            return QSize(it.data->width_in_pixels, it.data->height_in_pixels);
    }
    return QSize();
}

// Replaces the device's whole matrix and reports whether the server accepted it. The vector must
// hold exactly nine floats, and a device without a matching property is left untouched.
bool XTouchScreenMapAccess::setCoordinateMatrix(int device, const QVector<float> &matrix)
{
    xcb_connection_t *connection = connectionWith(&xcb_input_id);
    if (!connection || matrix.size() != 9)
        return false;
    const xcb_atom_t property = atomNamed(connection, QByteArrayLiteral("Coordinate Transformation Matrix"));
    const xcb_atom_t floatType = atomNamed(connection, QByteArrayLiteral("FLOAT"));
    if (property == XCB_ATOM_NONE || floatType == XCB_ATOM_NONE)
        return false;
    // Only the matrix the device already has: nine 32-bit floats.
    Reply<xcb_input_xi_get_property_reply_t> current(xcb_input_xi_get_property_reply(
        connection, xcb_input_xi_get_property(connection, xcb_input_device_id_t(device), 0, property, XCB_ATOM_ANY, 0, 9),
        nullptr));
    if (!current || current->type != floatType || current->format != 32 || current->num_items != 9)
        return false;
    // The checked form keeps an error for the request check below instead of sending it to the
    // event queue that Qt reads.
    xcb_void_cookie_t cookie = xcb_input_xi_change_property_checked(
        connection, xcb_input_device_id_t(device), XCB_PROP_MODE_REPLACE, 32, property, floatType, 9, matrix.constData());
    // Waits until the server has handled the change; null means it succeeded.
    std::unique_ptr<xcb_generic_error_t, FreeXcbReply> error(xcb_request_check(connection, cookie));
    return !error;
}
