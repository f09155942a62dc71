/*
 * Reads pictures of the screen and of windows, the cursor, the monitor list and window properties
 * over one X connection. The constructor settles which extensions are there, and later calls
 * choose their way by those flags. Screen areas go through grabInto, which tries shared memory and
 * then the socket; windows go through their Composite pixmap and then a direct read. Failures come
 * back as a null picture, an empty rectangle, 0 or false. The shared segment and the set of
 * redirected windows outlive a single grab and have a lock each.
 */
#include "XcbScreenGrabber.h"

#include <QDebug>
#include <QPainter>

#include <xcb/composite.h>
#include <xcb/damage.h>
#include <xcb/randr.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// xcb hands out replies from malloc, so they are released with free; a null reply is held without
// harm.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> reply(T *raw)
{
    return Reply<T>(raw, &std::free);
}

// Waits for the server's verdict on one request. The cookie must come from a _checked call, since
// errors of the unchecked kind go to the event queue instead.
bool requestSucceeded(xcb_connection_t *connection, xcb_void_cookie_t cookie)
{
    xcb_generic_error_t *error = xcb_request_check(connection, cookie);
    std::free(error);
    return error == nullptr;
}

// ZPixmap data of depth 24 or 32 at 32 bits a pixel, least significant byte
// first (what every X server on a little-endian machine sends), copied into
// target at place. The padding byte is forced opaque, so the picture can be
// converted freely.
bool copyPixels(const uint8_t *data, int length, const QSize &size, uint8_t depth, QImage &target,
                const QPoint &place)
{
    const int width = size.width();
    // At 32 bits a pixel the rows carry no padding, so width * height * 4 bytes are needed: a 1920
    // x 1080 picture takes 8294400. A shorter buffer is refused before anything is read. That
    // place and size fit into target is for the caller to ensure.
    if ((depth != 24 && depth != 32) || length < width * size.height() * 4) {
        qWarning() << "XcbScreenGrabber: unsupported picture, depth" << depth << "bytes" << length;
        return false;
    }
    for (int y = 0; y < size.height(); ++y) {
        const auto *source = reinterpret_cast<const uint32_t *>(data + y * width * 4);
        // The source rows follow each other directly, while scanLine finds the target's row by its
        // own stride. The x offset is added after the cast and so counts pixels, not bytes.
        auto *row = reinterpret_cast<uint32_t *>(target.scanLine(place.y() + y)) + place.x();
        for (int x = 0; x < width; ++x)
            row[x] = source[x] | 0xff000000u;
    }
    return true;
}

QImage toImage(const uint8_t *data, int length, int width, int height, uint8_t depth)
{
    QImage picture(width, height, QImage::Format_RGB32);
    if (picture.isNull() || !copyPixels(data, length, QSize(width, height), depth, picture, QPoint(0, 0)))
        return QImage();
    return picture;
}

} // namespace

XcbScreenGrabber::XcbScreenGrabber()
{
    int screenIndex = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screenIndex);
    // A failed xcb_connect still gives an object that must be released; it is not stored, so
    // m_connection stays null.
    if (xcb_connection_has_error(connection)) {
        qWarning() << "XcbScreenGrabber: no X display";
        xcb_disconnect(connection);
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // The setup lists the screens in order, and the iterator is moved on to the one the display
    // name chose.
    for (int i = 0; i < screenIndex && screens.rem; ++i)
        xcb_screen_next(&screens);
    // copyPixels takes the words as they come, so a server that sends the most significant byte
    // first is turned away here.
    if (!screens.rem || xcb_get_setup(connection)->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) {
        qWarning() << "XcbScreenGrabber: unsupported X screen";
        xcb_disconnect(connection);
        return;
    }
    // Set only after all checks, and before the calls below, which send their requests through it.
    m_connection = connection;
    m_root = screens.data->root;
    m_screenRect = QRect(0, 0, screens.data->width_in_pixels, screens.data->height_in_pixels);
    queryExtensions();
    m_pidAtom = internAtom("_NET_WM_PID");
    m_stateAtom = internAtom("_NET_WM_STATE");
    m_hiddenAtom = internAtom("_NET_WM_STATE_HIDDEN");
    m_typeAtom = internAtom("_NET_WM_WINDOW_TYPE");
    m_desktopTypeAtom = internAtom("_NET_WM_WINDOW_TYPE_DESKTOP");
    m_rootPixmapAtom = internAtom("_XROOTPMAP_ID");
}

uint32_t XcbScreenGrabber::internAtom(const char *name) const
{
    // The 1 asks for the atom only if it exists already. Where nobody has made it the answer is
    // XCB_ATOM_NONE, which hasAtom, ownProcessId and rootBackground take as "property not there".
    auto atom = reply(xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 1, uint16_t(std::strlen(name)), name), nullptr));
    return atom ? atom->atom : uint32_t(XCB_ATOM_NONE);
}

XcbScreenGrabber::~XcbScreenGrabber()
{
    if (!m_connection)
        return;
    // The detach request needs the connection, so the segment goes first.
    releaseShm();
    xcb_disconnect(m_connection);
}

// A request of an extension the server lacks closes the connection: each
// version is asked only of an extension that is there.
void XcbScreenGrabber::queryExtensions()
{
    const auto present = [this](xcb_extension_t *extension) {
        const xcb_query_extension_reply_t *data = xcb_get_extension_data(m_connection, extension);
        return data && data->present;
    };
    if (present(&xcb_shm_id)) {
        auto shm = reply(xcb_shm_query_version_reply(m_connection, xcb_shm_query_version(m_connection), nullptr));
        m_hasShm = shm != nullptr;
    }
    if (present(&xcb_composite_id)) {
        auto composite = reply(xcb_composite_query_version_reply(
            m_connection, xcb_composite_query_version(m_connection, 0, 2), nullptr));
        // Naming a window's pixmap came with Composite 0.2, so an older version counts as no
        // Composite at all.
        m_hasComposite = composite && (composite->major_version > 0 || composite->minor_version >= 2);
    }
    if (present(&xcb_xfixes_id)) {
        auto xfixes = reply(xcb_xfixes_query_version_reply(
            m_connection, xcb_xfixes_query_version(m_connection, 4, 0), nullptr));
        // XFixes wants its version agreed on before other requests are sent, so this query is
        // needed even though the number is not looked at.
        m_hasXFixes = xfixes != nullptr;
    }
    if (present(&xcb_damage_id)) {
        auto damage = reply(xcb_damage_query_version_reply(
            m_connection, xcb_damage_query_version(m_connection, 1, 1), nullptr));
        m_hasDamage = damage != nullptr;
    }
    if (present(&xcb_randr_id)) {
        auto randr = reply(xcb_randr_query_version_reply(
            m_connection, xcb_randr_query_version(m_connection, 1, 5), nullptr));
        // The monitor requests came with RandR 1.5: 1.4 fails this test, while 1.5 and 2.0 pass.
        m_hasMonitors = randr && (randr->major_version > 1 || randr->minor_version >= 5);
    }
}

bool XcbScreenGrabber::isConnected() const
{
    return m_connection != nullptr;
}

X11CaptureSupport XcbScreenGrabber::support() const
{
    X11CaptureSupport offered;
    offered.connected = m_connection != nullptr;
    offered.shm = m_hasShm;
    offered.damage = m_hasDamage;
    offered.xfixes = m_hasXFixes;
    offered.composite = m_hasComposite;
    return offered;
}

QRect XcbScreenGrabber::screenRect() const
{
    return m_screenRect;
}

QVector<MonitorInfo> XcbScreenGrabber::monitors() const
{
    QVector<MonitorInfo> list;
    if (!m_connection)
        return list;
    if (m_hasMonitors) {
        // The 1 asks for active monitors only.
        auto answer = reply(xcb_randr_get_monitors_reply(
            m_connection, xcb_randr_get_monitors(m_connection, m_root, 1), nullptr));
        if (answer) {
            for (auto it = xcb_randr_get_monitors_monitors_iterator(answer.get()); it.rem;
                 xcb_randr_monitor_info_next(&it)) {
                MonitorInfo monitor;
                monitor.hMonitor = it.data->name;
                monitor.rect = QRect(it.data->x, it.data->y, it.data->width, it.data->height);
                monitor.isPrimary = it.data->primary;
                list.append(monitor);
            }
        }
    }
    // Without RandR monitors, or with an empty or failed answer, the whole screen stands in as one
    // primary monitor, so a connected grabber gives at least one entry.
    if (list.isEmpty()) {
        MonitorInfo whole;
        whole.rect = m_screenRect;
        whole.isPrimary = true;
        list.append(whole);
    }
    return list;
}

QImage XcbScreenGrabber::grabArea(const QRect &area)
{
    // The picture has the size of the clipped area, not of the one asked for: on a 1920 x 1080
    // screen, 200 x 200 at (1800, 1000) gives 120 x 80.
    const QRect clipped = area.intersected(m_screenRect);
    if (!m_connection || clipped.isEmpty())
        return QImage();
    QImage picture(clipped.size(), QImage::Format_RGB32);
    return !picture.isNull() && grabInto(clipped, picture, QPoint(0, 0)) ? picture : QImage();
}

QImage XcbScreenGrabber::grabAreaFilled(const QRect &area, const std::vector<quint64> &filterWindows, bool withCursor)
{
    QImage picture = grabArea(area);
    if (picture.isNull())
        return picture;
    QVector<QRect> filled;
    for (quint64 window : filterWindows) {
        // A window that is gone or not viewable gives an empty rectangle and covers nothing.
        const QRect place = windowRect(window);
        if (!place.isEmpty())
            filled.append(place);
    }
    // Filling comes before the cursor, so a cursor over a filter window stays visible on the
    // black.
    fillAreas(picture, area.topLeft(), filled);
    if (withCursor)
        drawCursor(picture, area.topLeft());
    return picture;
}

// Makes sure a segment of at least this many bytes is attached on both sides. A larger one is kept
// for smaller areas, so changing sizes do not lead to a new segment each time. grabShmInto calls
// this with the shm lock held.
bool XcbScreenGrabber::ensureShm(std::size_t bytes)
{
    if (m_shmAddress && m_shmSize >= bytes)
        return true;
    releaseShm();
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0)
        return false;
    void *address = shmat(id, nullptr, 0);
    // shmat reports failure as -1, not as null. The segment exists by then and has to be removed
    // by hand.
    if (address == reinterpret_cast<void *>(-1)) {
        shmctl(id, IPC_RMID, nullptr);
        return false;
    }
    const uint32_t segment = xcb_generate_id(m_connection);
    // The server may refuse, for instance when it runs on another machine and cannot see this
    // memory. The check waits for its answer, so the segment is not marked for removal before the
    // server has tried to attach.
    const bool attached = requestSucceeded(
        m_connection, xcb_shm_attach_checked(m_connection, segment, uint32_t(id), 0));
    // Marked for removal now: it goes away with the last detach, also after a crash.
    shmctl(id, IPC_RMID, nullptr);
    if (!attached) {
        shmdt(address);
        return false;
    }
    // The members are set only when both sides are attached, so a non-null address means a segment
    // ready for use.
    m_shmSegment = segment;
    m_shmId = id;
    m_shmAddress = address;
    m_shmSize = bytes;
    return true;
}

void XcbScreenGrabber::releaseShm()
{
    if (!m_shmAddress)
        return;
    xcb_shm_detach(m_connection, m_shmSegment);
    // The detach would otherwise wait in xcb's output buffer, and the server would hold on to the
    // memory until something else is sent.
    xcb_flush(m_connection);
    shmdt(m_shmAddress);
    m_shmAddress = nullptr;
    m_shmId = -1;
    m_shmSize = 0;
}

// Copies a screen area into an existing picture, with its top left corner at place. Nothing is
// clipped: an area that leaves the screen or a place that does not fit the target gives false and
// leaves the target as it was.
bool XcbScreenGrabber::grabInto(const QRect &area, QImage &target, const QPoint &place)
{
    // The server answers a root read beyond the screen with an error, and the copies below write
    // straight into the target's rows, so both bounds and the 32-bit format must hold first.
    if (!m_connection || area.isEmpty() || !m_screenRect.contains(area) || target.format() != QImage::Format_RGB32
        || !target.rect().contains(QRect(place, area.size())))
        return false;
    // One failed shared read also falls through to the socket, without giving up shared memory for
    // later grabs.
    if (m_hasShm && grabShmInto(area, target, place))
        return true;
    const QImage picture = grabDrawable(m_root, area);
    if (picture.isNull())
        return false;
    // Copied row by row, because the target is usually wider than the piece and its rows lie
    // further apart.
    for (int y = 0; y < picture.height(); ++y)
        std::memcpy(target.scanLine(place.y() + y) + place.x() * 4, picture.constScanLine(y),
                    std::size_t(picture.width()) * 4);
    return true;
}

bool XcbScreenGrabber::grabShmInto(const QRect &area, QImage &target, const QPoint &place)
{
    // Held until the pixels are copied out, since the next grab writes into the same segment.
    QMutexLocker locker(&m_shmLock);
    // Widened before multiplying, so the product is not worked out in int.
    const std::size_t bytes = std::size_t(area.width()) * std::size_t(area.height()) * 4;
    if (!ensureShm(bytes)) {
        qInfo() << "XcbScreenGrabber: shared memory refused, reading pictures through the socket";
        // Not tried again by this object: later grabs go straight to the socket.
        m_hasShm = false;
        return false;
    }
    // The server writes the pixels into the segment at offset 0, and the reply brings just their
    // size and depth. The segment may be read only once that reply is here.
    auto answer = reply(xcb_shm_get_image_reply(
        m_connection,
        xcb_shm_get_image(m_connection, m_root, int16_t(area.x()), int16_t(area.y()), uint16_t(area.width()),
                          uint16_t(area.height()), ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP, m_shmSegment, 0),
        nullptr));
    return answer
        && copyPixels(static_cast<const uint8_t *>(m_shmAddress), int(answer->size), area.size(), answer->depth,
                      target, place);
}

// Reads a window or pixmap through the socket, with area in the drawable's own coordinates. An
// error from the server, such as for a window that has just closed, shows as a missing reply and
// gives a null picture.
QImage XcbScreenGrabber::grabDrawable(uint32_t drawable, const QRect &area) const
{
    auto answer = reply(xcb_get_image_reply(
        m_connection,
        xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, int16_t(area.x()), int16_t(area.y()),
                      uint16_t(area.width()), uint16_t(area.height()), ~0u),
        nullptr));
    if (!answer)
        return QImage();
    return toImage(xcb_get_image_data(answer.get()), xcb_get_image_data_length(answer.get()), area.width(),
                   area.height(), answer->depth);
}

bool XcbScreenGrabber::isWindow(quint64 window) const
{
    // Ids have 32 bits; without the range test 0x100000005 would be cut to 5 and name something
    // else. The other calls that take a window test the same way.
    if (!m_connection || window == 0 || window > 0xffffffffu)
        return false;
    auto answer = reply(xcb_get_window_attributes_reply(
        m_connection, xcb_get_window_attributes(m_connection, xcb_window_t(window)), nullptr));
    return answer != nullptr;
}

// The window's place and size in root coordinates, without its border; empty when it is gone or
// not viewable. A mapped window inside an unmapped parent is not viewable either.
QRect XcbScreenGrabber::windowRect(quint64 window) const
{
    if (!m_connection || window == 0 || window > 0xffffffffu)
        return QRect();
    const auto id = xcb_window_t(window);
    // All three requests go out before the first reply is waited for, which costs about one round
    // trip instead of three.
    const auto attributesCookie = xcb_get_window_attributes(m_connection, id);
    const auto geometryCookie = xcb_get_geometry(m_connection, id);
    // The geometry's own position is relative to the parent, which may be a window manager's
    // frame, so the window's origin is translated to the root.
    const auto placeCookie = xcb_translate_coordinates(m_connection, id, m_root, 0, 0);
    auto attributes = reply(xcb_get_window_attributes_reply(m_connection, attributesCookie, nullptr));
    auto geometry = reply(xcb_get_geometry_reply(m_connection, geometryCookie, nullptr));
    auto place = reply(xcb_translate_coordinates_reply(m_connection, placeCookie, nullptr));
    if (!attributes || !geometry || !place || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
        return QRect();
    return QRect(place->dst_x, place->dst_y, geometry->width, geometry->height);
}

// Composite keeps an off-screen copy of a redirected window; automatic
// redirection leaves the screen as it was, and a compositing window manager's
// own redirection serves as well.
bool XcbScreenGrabber::nameWindowPixmap(quint64 window, uint32_t &pixmap)
{
    if (!m_hasComposite)
        return false;
    {
        // Test and insert stay under one lock, so two threads do not both redirect the same
        // window. Later grabs of it skip this block.
        QMutexLocker locker(&m_redirectLock);
        if (!m_redirected.contains(window)) {
            xcb_composite_redirect_window(m_connection, xcb_window_t(window), XCB_COMPOSITE_REDIRECT_AUTOMATIC);
            // The new off-screen copy starts from the screen, where other
            // windows may cover this one: its client is asked to paint it.
            requestSucceeded(m_connection, xcb_clear_area_checked(m_connection, 1, xcb_window_t(window), 0, 0, 0, 0));
            m_redirected.insert(window);
        }
    }
    // Named afresh for each grab, because a resized window gets a new pixmap and an old name would
    // still show the former one. On success the caller has to free it.
    pixmap = xcb_generate_id(m_connection);
    return requestSucceeded(m_connection,
                            xcb_composite_name_window_pixmap_checked(m_connection, xcb_window_t(window), pixmap));
}

QImage XcbScreenGrabber::grabWindow(quint64 window)
{
    const QRect place = windowRect(window);
    if (place.isEmpty())
        return QImage();
    const QRect area(QPoint(0, 0), place.size());
    uint32_t pixmap = 0;
    // The pixmap holds the whole window even where others cover it. The direct read further down
    // is the fallback and may show what lies on top.
    if (nameWindowPixmap(window, pixmap)) {
        QImage picture = grabDrawable(pixmap, area);
        // This gives up the name only; the server keeps the pixmap as long as the window uses it.
        xcb_free_pixmap(m_connection, pixmap);
        xcb_flush(m_connection);
        if (!picture.isNull())
            return picture;
    }
    return grabDrawable(xcb_window_t(window), area);
}

QImage XcbScreenGrabber::grabWindowWithCursor(quint64 window, bool withCursor)
{
    QImage picture = grabWindow(window);
    // The cursor's position is in root coordinates, so the window's top left corner serves as the
    // origin to subtract.
    if (withCursor && !picture.isNull())
        drawCursor(picture, windowRect(window).topLeft());
    return picture;
}

QVector<quint64> XcbScreenGrabber::topLevelWindows() const
{
    QVector<quint64> windows;
    if (!m_connection)
        return windows;
    // The server lists the root's children from the bottom of the stack to the top, and the order
    // is kept.
    auto tree = reply(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_root), nullptr));
    if (!tree)
        return windows;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
        windows.append(children[i]);
    return windows;
}

// Climbs from parent to parent until the next step would be the root. A direct child of the root
// gives itself, and so does the root, which has no parent. A window that vanishes on the way gives
// 0.
quint64 XcbScreenGrabber::topLevelOf(quint64 window) const
{
    if (!m_connection || window == 0 || window > 0xffffffffu)
        return 0;
    auto current = xcb_window_t(window);
    for (;;) {
        auto tree = reply(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, current), nullptr));
        if (!tree)
            return 0;
        if (tree->parent == m_root || tree->parent == XCB_WINDOW_NONE)
            return current;
        current = tree->parent;
    }
}

bool XcbScreenGrabber::hasAtom(uint32_t window, uint32_t property, uint32_t value) const
{
    if (property == XCB_ATOM_NONE || value == XCB_ATOM_NONE)
        return false;
    // Asks for at most 64 words, so up to 64 atoms are looked at. A property that is not set comes
    // back with format 0 and fails the next test.
    auto answer = reply(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, property, XCB_ATOM_ATOM, 0, 64), nullptr));
    if (!answer || answer->format != 32)
        return false;
    const auto *atoms = static_cast<const uint32_t *>(xcb_get_property_value(answer.get()));
    // The length is in bytes: 12 bytes are 3 atoms.
    const int count = xcb_get_property_value_length(answer.get()) / 4;
    return std::find(atoms, atoms + count, value) != atoms + count;
}

// On the window, or on a client that a window manager's frame holds.
bool XcbScreenGrabber::holdsAtom(quint64 window, uint32_t property, uint32_t value) const
{
    if (!m_connection || window == 0 || window > 0xffffffffu)
        return false;
    if (hasAtom(uint32_t(window), property, value))
        return true;
    // Looks one level down only; a client nested deeper is not found.
    auto tree = reply(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, xcb_window_t(window)), nullptr));
    if (!tree)
        return false;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    return std::any_of(children, children + count,
                       [&](xcb_window_t child) { return hasAtom(child, property, value); });
}

bool XcbScreenGrabber::isHidden(quint64 window) const
{
    return holdsAtom(window, m_stateAtom, m_hiddenAtom);
}

bool XcbScreenGrabber::isDesktop(quint64 window) const
{
    return holdsAtom(window, m_typeAtom, m_desktopTypeAtom);
}

QImage XcbScreenGrabber::rootBackground(const QRect &area) const
{
    if (!m_connection || m_rootPixmapAtom == XCB_ATOM_NONE || area.isEmpty())
        return QImage();
    // The property holds the id of the background pixmap, not the picture itself, so its value is
    // read first and that pixmap then.
    auto property = reply(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, m_root, m_rootPixmapAtom, XCB_ATOM_PIXMAP, 0, 1), nullptr));
    if (!property || property->format != 32 || xcb_get_property_value_length(property.get()) < 4)
        return QImage();
    const uint32_t pixmap = *static_cast<const uint32_t *>(xcb_get_property_value(property.get()));
    // Root coordinates serve for the pixmap as well. An id that is no longer valid gives a null
    // picture.
    return grabDrawable(pixmap, area.intersected(m_screenRect));
}

int XcbScreenGrabber::ownProcessId(uint32_t window) const
{
    if (m_pidAtom == XCB_ATOM_NONE)
        return 0;
    auto property = reply(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, m_pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    if (!property || property->format != 32 || xcb_get_property_value_length(property.get()) < 4)
        return 0;
    return int(*static_cast<const uint32_t *>(xcb_get_property_value(property.get())));
}

// Asks the window itself first, then its direct children, since a window manager's frame may lack
// the property its client has. The first number other than 0 wins; 0 means none was found.
int XcbScreenGrabber::windowProcessId(quint64 window) const
{
    if (!m_connection || window == 0 || window > 0xffffffffu)
        return 0;
    if (const int own = ownProcessId(uint32_t(window)))
        return own;
    auto tree = reply(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, xcb_window_t(window)), nullptr));
    if (!tree)
        return 0;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        if (const int child = ownProcessId(children[i]))
            return child;
    }
    return 0;
}

// hotSpot and position are written only when a cursor was read, so callers test the picture first.
// position may be null.
QImage XcbScreenGrabber::cursorImage(QPoint &hotSpot, QPoint *position) const
{
    if (!m_connection || !m_hasXFixes)
        return QImage();
    auto cursor = reply(xcb_xfixes_get_cursor_image_reply(
        m_connection, xcb_xfixes_get_cursor_image(m_connection), nullptr));
    if (!cursor || cursor->width == 0 || cursor->height == 0)
        return QImage();
    hotSpot = QPoint(cursor->xhot, cursor->yhot);
    if (position)
        *position = QPoint(cursor->x, cursor->y);
    // The cursor's pixels are premultiplied ARGB words, owned by the reply.
    return QImage(reinterpret_cast<const uchar *>(xcb_xfixes_get_cursor_image_cursor_image(cursor.get())),
                  cursor->width, cursor->height, QImage::Format_ARGB32_Premultiplied)
        .copy();
}

void XcbScreenGrabber::drawCursor(QImage &picture, const QPoint &origin) const
{
    if (picture.isNull())
        return;
    QPoint hotSpot;
    QPoint position;
    const QImage image = cursorImage(hotSpot, &position);
    if (image.isNull())
        return;
    // The position is that of the hot spot. At (500, 400), with hot spot (4, 2) and origin (100,
    // 100), the cursor's picture starts at (396, 298).
    const QPoint topLeft = position - hotSpot - origin;
    // A cursor wholly outside needs no painter; one partly inside is clipped by it.
    if (!QRect(topLeft, image.size()).intersects(picture.rect()))
        return;
    QPainter painter(&picture);
    painter.drawImage(topLeft, image);
}

void XcbScreenGrabber::fillAreas(QImage &picture, const QPoint &origin, const QVector<QRect> &areas)
{
    if (picture.isNull() || areas.isEmpty())
        return;
    QPainter painter(&picture);
    // The areas are in desktop coordinates, and origin is the desktop point of the picture's first
    // pixel: with origin (250, 180), an area at (300, 200) is filled from (50, 20). Parts outside
    // the picture are cut off.
    for (const QRect &area : areas)
        painter.fillRect(area.translated(-origin).intersected(picture.rect()), Qt::black);
}
