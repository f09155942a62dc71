#include "XRandrEdid.h"

#include <QX11Info>

#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

struct FreeReply
{
    void operator()(void *reply) const { std::free(reply); }
};

template <typename T>
using XcbReply = std::unique_ptr<T, FreeReply>;

// EDID blocks are 128 bytes; a base block with three extensions fits.
constexpr uint32_t edidLongWords = 128;

xcb_atom_t edidAtom(xcb_connection_t *connection)
{
    static const char name[] = "EDID";
    XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof name - 1, name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

QByteArray outputEdid(xcb_connection_t *connection, xcb_randr_output_t output, xcb_atom_t atom)
{
    XcbReply<xcb_randr_get_output_property_reply_t> reply(xcb_randr_get_output_property_reply(
        connection, xcb_randr_get_output_property(connection, output, atom, XCB_ATOM_ANY, 0, edidLongWords, 0, 0),
        nullptr));
    if (!reply || reply->format != 8)
        return QByteArray();
    const int length = xcb_randr_get_output_property_data_length(reply.get());
    return QByteArray(reinterpret_cast<const char *>(xcb_randr_get_output_property_data(reply.get())), length);
}

}

QList<QByteArray> XRandrEdid::outputEdids()
{
    if (!QX11Info::isPlatformX11())
        return {};
    xcb_connection_t *connection = QX11Info::connection();
    const xcb_query_extension_reply_t *randr = xcb_get_extension_data(connection, &xcb_randr_id);
    if (!randr || !randr->present)
        return {};
    const xcb_atom_t atom = edidAtom(connection);
    if (atom == XCB_ATOM_NONE)
        return {};
    XcbReply<xcb_randr_get_screen_resources_current_reply_t> resources(xcb_randr_get_screen_resources_current_reply(
        connection, xcb_randr_get_screen_resources_current(connection, QX11Info::appRootWindow()), nullptr));
    if (!resources)
        return {};
    const xcb_randr_output_t *outputs = xcb_randr_get_screen_resources_current_outputs(resources.get());
    const int count = xcb_randr_get_screen_resources_current_outputs_length(resources.get());
    QList<QByteArray> edids;
    for (int i = 0; i < count; ++i) {
        const QByteArray edid = outputEdid(connection, outputs[i], atom);
        if (!edid.isEmpty())
            edids.append(edid);
    }
    return edids;
}
