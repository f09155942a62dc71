/*
 * Opens an X connection, asks DAMAGE to report changes of one drawable and turns the reports into
 * a yes or no and a gathered region. The constructor sets m_connection only once the damage object
 * exists, so a null connection marks a watch that failed; socket, takeDamage and the destructor
 * test for it. takeDamage drains the events, takes the damage off and lets gatherRegion add the
 * areas to m_changed, which takeRegion then empties.
 */
#include "XcbDamageWatch.h"

#include <QDebug>

#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <cstdlib>

XcbDamageWatch::XcbDamageWatch(quint64 window)
{
    int screenIndex = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screenIndex);
    // xcb_connect gives an object even on failure, so it is tested for an error and still has to
    // be released. X ids have 32 bits, and a larger number would be cut to another window's id by
    // the cast below.
    if (xcb_connection_has_error(connection) || window > 0xffffffffu) {
        qWarning() << "XcbDamageWatch: no X display to watch";
        xcb_disconnect(connection);
        return;
    }
    const xcb_query_extension_reply_t *extension = xcb_get_extension_data(connection, &xcb_damage_id);
    xcb_damage_query_version_reply_t *version = extension && extension->present
        ? xcb_damage_query_version_reply(connection, xcb_damage_query_version(connection, 1, 1), nullptr)
        : nullptr;
    if (!version) {
        qWarning() << "XcbDamageWatch: the X server offers no DAMAGE";
        xcb_disconnect(connection);
        return;
    }
    std::free(version);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenIndex && screens.rem; ++i)
        xcb_screen_next(&screens);
    const xcb_drawable_t drawable = window != 0 ? xcb_drawable_t(window) : screens.data->root;
    const uint32_t damage = xcb_generate_id(connection);
    // At this report level the server speaks up when the damage goes from empty to not empty and
    // then stays silent until it is subtracted. The checked form gives the error to this caller
    // instead of the event queue.
    xcb_generic_error_t *error = xcb_request_check(
        connection, xcb_damage_create_checked(connection, damage, drawable, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY));
    if (error) {
        qInfo() << "XcbDamageWatch: window" << window << "cannot be watched, X error" << error->error_code;
        std::free(error);
        xcb_disconnect(connection);
        return;
    }
    m_connection = connection;
    m_damage = damage;
    m_firstEvent = extension->first_event;
    // Regions came with XFixes 2; without them every change counts as whole.
    const xcb_query_extension_reply_t *fixes = xcb_get_extension_data(connection, &xcb_xfixes_id);
    xcb_xfixes_query_version_reply_t *fixesVersion = fixes && fixes->present
        ? xcb_xfixes_query_version_reply(connection, xcb_xfixes_query_version(connection, 2, 0), nullptr)
        : nullptr;
    if (fixesVersion && fixesVersion->major_version >= 2) {
        m_parts = xcb_generate_id(connection);
        xcb_xfixes_create_region(connection, m_parts, 0, nullptr);
    }
    std::free(fixesVersion);
    // A report read while the creation was checked would wait unseen.
    takeDamage();
}

XcbDamageWatch::~XcbDamageWatch()
{
    if (!m_connection)
        return;
    if (m_parts)
        xcb_xfixes_destroy_region(m_connection, m_parts);
    xcb_damage_destroy(m_connection, m_damage);
    xcb_disconnect(m_connection);
}

bool XcbDamageWatch::isWatching() const
{
    return m_connection != nullptr;
}

int XcbDamageWatch::socket() const
{
    return m_connection ? xcb_get_file_descriptor(m_connection) : -1;
}

// xcb reads what has come while it writes, so a report may wait in its
// queue with nothing left on the socket: the queue is emptied again after
// each taking off, until a round brings no report.
bool XcbDamageWatch::takeDamage()
{
    if (!m_connection)
        return false;
    bool damaged = false;
    for (;;) {
        bool reported = false;
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
            // The top bit only marks events sent by another client, so it is masked off before the
            // type is compared.
            if ((event->response_type & 0x7f) == m_firstEvent + XCB_DAMAGE_NOTIFY)
                reported = true;
            std::free(event);
        }
        if (!reported)
            return damaged;
        damaged = true;
        // Without a repair region all damage is taken off; it lands in m_parts, or is dropped when
        // that is 0.
        xcb_damage_subtract(m_connection, m_damage, XCB_NONE, m_parts);
        xcb_flush(m_connection);
        gatherRegion();
    }
}

// The damage just taken off, read back from the region it was put in.
void XcbDamageWatch::gatherRegion()
{
    if (!m_parts)
        return;
    // The next subtraction overwrites m_parts, so it has to be read before takeDamage goes round
    // again.
    xcb_xfixes_fetch_region_reply_t *fetched =
        xcb_xfixes_fetch_region_reply(m_connection, xcb_xfixes_fetch_region(m_connection, m_parts), nullptr);
    if (!fetched)
        return;
    const xcb_rectangle_t *rectangles = xcb_xfixes_fetch_region_rectangles(fetched);
    const int count = xcb_xfixes_fetch_region_rectangles_length(fetched);
    for (int i = 0; i < count; ++i)
        m_changed += QRect(rectangles[i].x, rectangles[i].y, rectangles[i].width, rectangles[i].height);
    std::free(fetched);
}

bool XcbDamageWatch::tellsRegions() const
{
    return m_parts != 0;
}

QRegion XcbDamageWatch::takeRegion()
{
    QRegion changed;
    changed.swap(m_changed);
    return changed;
}
