#include "WakeMessage.h"

#include <QCoreApplication>
#include <QVector>
#include <QX11Info>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

template<typename T>
using XcbReply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    const auto cookie = xcb_intern_atom(connection, 0, static_cast<uint16_t>(qstrlen(name)), name);
    XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Our own connection when the application has none to lend (no X11 platform).
class Connection
{
public:
    Connection()
    {
        if (QX11Info::isPlatformX11() && QX11Info::connection()) {
            m_connection = QX11Info::connection();
            m_root = QX11Info::appRootWindow();
            return;
        }
        int screenIndex = 0;
        m_connection = xcb_connect(nullptr, &screenIndex);
        m_owned = true;
        if (xcb_connection_has_error(m_connection))
            return;
        auto it = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
        for (int i = 0; i < screenIndex && it.rem; ++i)
            xcb_screen_next(&it);
        if (it.rem)
            m_root = it.data->root;
    }
    ~Connection()
    {
        if (m_owned)
            xcb_disconnect(m_connection);
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    bool isValid() const { return m_connection && !xcb_connection_has_error(m_connection) && m_root; }
    xcb_connection_t *get() const { return m_connection; }
    xcb_window_t root() const { return m_root; }

private:
    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
    bool m_owned = false;
};

QVector<xcb_window_t> childrenOf(xcb_connection_t *connection, xcb_window_t window)
{
    XcbReply<xcb_query_tree_reply_t> reply(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr), &std::free);
    if (!reply)
        return {};
    const xcb_window_t *children = xcb_query_tree_children(reply.get());
    return QVector<xcb_window_t>(children, children + xcb_query_tree_children_length(reply.get()));
}

QString windowName(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t nameAtom, xcb_atom_t utf8Atom)
{
    const auto cookie = xcb_get_property(connection, 0, window, nameAtom, utf8Atom, 0, 1024);
    XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    if (!reply || reply->type != utf8Atom || reply->format != 8)
        return QString();
    return QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(reply.get())),
                             xcb_get_property_value_length(reply.get()));
}

void sendCode(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t type, quint32 code)
{
    xcb_client_message_event_t event = {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    event.data.data32[0] = code;
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
}

} // namespace

const char *WakeMessage::messageAtomName()
{
    return "_OCUVI_WAKE";
}

int WakeMessage::sendToTopLevel(const QString &title, quint32 code)
{
    Connection connection;
    if (!connection.isValid()) {
        qWarning("WakeMessage: no X11 display");
        return 0;
    }
    xcb_connection_t *c = connection.get();
    const xcb_atom_t nameAtom = internAtom(c, "_NET_WM_NAME");
    const xcb_atom_t utf8Atom = internAtom(c, "UTF8_STRING");
    const xcb_atom_t wakeAtom = internAtom(c, messageAtomName());
    if (!nameAtom || !utf8Atom || !wakeAtom)
        return 0;

    // Top-level windows are children of the root, or one level down inside a
    // window manager's frame.
    int sent = 0;
    for (const xcb_window_t topLevel : childrenOf(c, connection.root())) {
        QVector<xcb_window_t> candidates{topLevel};
        if (windowName(c, topLevel, nameAtom, utf8Atom).isNull())
            candidates = childrenOf(c, topLevel);
        for (const xcb_window_t window : qAsConst(candidates)) {
            if (windowName(c, window, nameAtom, utf8Atom) != title)
                continue;
            sendCode(c, window, wakeAtom, code);
            ++sent;
        }
    }
    xcb_flush(c);
    return sent;
}

WakeEventFilter::WakeEventFilter(QObject *parent)
    : QObject(parent)
{
}

WakeEventFilter::~WakeEventFilter()
{
    if (m_installed && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void WakeEventFilter::install()
{
    if (m_installed || !QCoreApplication::instance())
        return;
    if (QX11Info::isPlatformX11() && QX11Info::connection())
        m_atom = internAtom(QX11Info::connection(), WakeMessage::messageAtomName());
    if (!m_atom) {
        qWarning("WakeEventFilter: no X11 connection; wake messages will not arrive");
        return;
    }
    QCoreApplication::instance()->installNativeEventFilter(this);
    m_installed = true;
}

bool WakeEventFilter::nativeEventFilter(const QByteArray &eventType, void *message, long *result)
{
    Q_UNUSED(result)
    if (!m_atom || eventType != "xcb_generic_event_t" || !message)
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & ~0x80) != XCB_CLIENT_MESSAGE)
        return false;
    const auto *client = reinterpret_cast<const xcb_client_message_event_t *>(event);
    if (client->type != m_atom || client->format != 32)
        return false;
    emit wakeReceived(client->data.data32[0], client->window);
    return true;
}
