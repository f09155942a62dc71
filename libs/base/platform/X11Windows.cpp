#include "X11Windows.h"

#include "ProcessPresence.h"

#include <QDebug>
#include <QSysInfo>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

#include <sys/types.h>

namespace {

template <typename T>
using OwnedReply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
OwnedReply<T> owned(T *raw)
{
    return OwnedReply<T>(raw, &std::free);
}

// WM_HINTS: flags, then input; InputHint is bit 0 of the flags.
const uint32_t kInputHintFlag = 1;
// WM_STATE's first value for a minimised window.
const uint32_t kIconicState = 3;
// A UTF-8 character takes at most four bytes; one more than the title limit
// tells that the title was longer.
const uint32_t kTitleLongs = X11Windows::MaxTitleLength + 1;
const uint32_t kStackingLongs = 1u << 16;

bool checked(xcb_connection_t *connection, xcb_void_cookie_t cookie)
{
    xcb_generic_error_t *error = xcb_request_check(connection, cookie);
    std::free(error);
    return error == nullptr;
}

// The reply's values when it has the type and the format asked for.
template <typename T>
std::vector<T> values(const xcb_get_property_reply_t *reply, xcb_atom_t type, uint8_t format)
{
    if (!reply || reply->type != type || reply->format != format)
        return {};
    const auto *data = static_cast<const T *>(xcb_get_property_value(reply));
    const int count = xcb_get_property_value_length(reply) / int(sizeof(T));
    return std::vector<T>(data, data + std::max(count, 0));
}

bool holds(const std::vector<uint32_t> &list, uint32_t value)
{
    return value != XCB_ATOM_NONE && std::find(list.begin(), list.end(), value) != list.end();
}

QString titleText(const xcb_get_property_reply_t *reply, xcb_atom_t utf8Type)
{
    if (!reply || reply->format != 8)
        return QString();
    const auto *data = static_cast<const char *>(xcb_get_property_value(reply));
    const int length = xcb_get_property_value_length(reply);
    const QString text = reply->type == utf8Type ? QString::fromUtf8(data, length)
                         : reply->type == XCB_ATOM_STRING ? QString::fromLatin1(data, length)
                                                          : QString();
    return text.left(X11Windows::MaxTitleLength);
}

enum AtomIndex
{
    NetWmName,
    Utf8String,
    NetWmPid,
    NetWmWindowType,
    NetWmWindowTypeNormal,
    NetWmWindowTypeDialog,
    NetWmState,
    NetWmStateSkipTaskbar,
    NetWmDesktop,
    NetCurrentDesktop,
    NetClientListStacking,
    NetSupportingWmCheck,
    NetActiveWindow,
    WmState,
    WmProtocols,
    WmTakeFocus,
    AtomCount
};

const char *const kAtomNames[AtomCount] = {
    "_NET_WM_NAME", "UTF8_STRING", "_NET_WM_PID", "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL",
    "_NET_WM_WINDOW_TYPE_DIALOG", "_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_DESKTOP",
    "_NET_CURRENT_DESKTOP", "_NET_CLIENT_LIST_STACKING", "_NET_SUPPORTING_WM_CHECK", "_NET_ACTIVE_WINDOW",
    "WM_STATE", "WM_PROTOCOLS", "WM_TAKE_FOCUS",
};

// The requests of one window, sent before any reply is read.
struct WindowRequests
{
    xcb_get_window_attributes_cookie_t attributes;
    xcb_get_property_cookie_t netName, name, type, state, hints, protocols, wmState, desktop, pid, machine;
};

// A process id as the window tells it: a cardinal of 1 to pid_t's maximum
// from this host, else 0.
qint64 usablePid(const xcb_get_property_reply_t *pidReply, const xcb_get_property_reply_t *machineReply,
                 const QString &hostName)
{
    const std::vector<uint32_t> pid = values<uint32_t>(pidReply, XCB_ATOM_CARDINAL, 32);
    if (pid.empty() || pid.front() == 0 || pid.front() > uint32_t(std::numeric_limits<pid_t>::max()))
        return 0;
    if (machineReply && machineReply->type != XCB_ATOM_NONE) {
        const std::vector<char> machine = values<char>(machineReply, XCB_ATOM_STRING, 8);
        if (QString::fromLatin1(machine.data(), int(machine.size())) != hostName)
            return 0;
    }
    return qint64(pid.front());
}

} // namespace

X11Windows::X11Windows()
    : m_hostName(QSysInfo::machineHostName())
{
    int screenIndex = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screenIndex);
    if (xcb_connection_has_error(connection)) {
        qWarning() << "X11Windows: no X display";
        xcb_disconnect(connection);
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenIndex && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem) {
        xcb_disconnect(connection);
        return;
    }
    m_connection = connection;
    m_root = screens.data->root;
    xcb_intern_atom_cookie_t cookies[AtomCount];
    for (int i = 0; i < AtomCount; ++i)
        cookies[i] = xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(kAtomNames[i])), kAtomNames[i]);
    m_atoms.resize(AtomCount, XCB_ATOM_NONE);
    for (int i = 0; i < AtomCount; ++i) {
        const auto reply = owned(xcb_intern_atom_reply(m_connection, cookies[i], nullptr));
        if (reply)
            m_atoms[std::size_t(i)] = reply->atom;
    }
}

X11Windows::~X11Windows()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

X11Windows &X11Windows::shared()
{
    static X11Windows windows;
    return windows;
}

bool X11Windows::isConnected() const
{
    return m_connection != nullptr;
}

bool X11Windows::offersCaptureSession() const
{
    std::call_once(m_sessionAsked, [this] {
        if (!m_connection)
            return;
        static const char *const kSessionExtensions[] = {"DAMAGE", "MIT-SHM", "XFIXES"};
        xcb_query_extension_cookie_t cookies[3];
        for (int i = 0; i < 3; ++i) {
            const char *name = kSessionExtensions[i];
            cookies[i] = xcb_query_extension(m_connection, uint16_t(std::strlen(name)), name);
        }
        bool all = true;
        for (const xcb_query_extension_cookie_t &cookie : cookies) {
            const auto reply = owned(xcb_query_extension_reply(m_connection, cookie, nullptr));
            all = all && reply && reply->present;
        }
        m_bOffersSession = all;
    });
    return m_bOffersSession;
}

quint32 X11Windows::atom(int index) const
{
    return m_atoms[std::size_t(index)];
}

// A WINDOW-typed property holding one window, or 0.
quint32 X11Windows::windowProperty(quint32 window, quint32 property) const
{
    const auto reply = owned(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, property, XCB_ATOM_WINDOW, 0, 1), nullptr));
    const std::vector<uint32_t> list = values<uint32_t>(reply.get(), XCB_ATOM_WINDOW, 32);
    return list.empty() ? 0 : list.front();
}

bool X11Windows::hasWindowManager() const
{
    if (!m_connection)
        return false;
    const quint32 checkAtom = atom(NetSupportingWmCheck);
    const quint32 check = windowProperty(m_root, checkAtom);
    return check != 0 && windowProperty(check, checkAtom) == check;
}

std::vector<quint64> X11Windows::topLevelWindows() const
{
    if (!m_connection)
        return {};
    if (hasWindowManager()) {
        const quint32 stacking = atom(NetClientListStacking);
        const auto reply = owned(xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, m_root, stacking, XCB_ATOM_WINDOW, 0, kStackingLongs),
            nullptr));
        const std::vector<uint32_t> list = values<uint32_t>(reply.get(), XCB_ATOM_WINDOW, 32);
        return std::vector<quint64>(list.rbegin(), list.rend());
    }
    const auto tree = owned(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_root), nullptr));
    if (!tree)
        return {};
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    std::vector<quint64> windows;
    windows.reserve(std::size_t(std::max(count, 0)));
    for (int i = count - 1; i >= 0; --i)
        windows.push_back(children[i]);
    return windows;
}

quint32 X11Windows::currentDesktop() const
{
    if (!m_connection)
        return 0;
    const quint32 current = atom(NetCurrentDesktop);
    const auto reply = owned(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, m_root, current, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    const std::vector<uint32_t> desktop = values<uint32_t>(reply.get(), XCB_ATOM_CARDINAL, 32);
    return desktop.empty() ? 0 : desktop.front();
}

std::vector<X11Windows::Facts> X11Windows::facts(const std::vector<quint64> &windows) const
{
    std::vector<Facts> result(windows.size());
    if (!m_connection || windows.empty())
        return result;
    const std::vector<quint32> &atoms = m_atoms;
    auto property = [this](xcb_window_t window, xcb_atom_t name, uint32_t longs) {
        return xcb_get_property(m_connection, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, longs);
    };
    std::vector<WindowRequests> requests(windows.size());
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const auto window = xcb_window_t(windows[i]);
        WindowRequests &asked = requests[i];
        asked.attributes = xcb_get_window_attributes(m_connection, window);
        asked.netName = property(window, atoms[NetWmName], kTitleLongs);
        asked.name = property(window, XCB_ATOM_WM_NAME, kTitleLongs);
        asked.type = property(window, atoms[NetWmWindowType], 32);
        asked.state = property(window, atoms[NetWmState], 32);
        asked.hints = property(window, XCB_ATOM_WM_HINTS, 9);
        asked.protocols = property(window, atoms[WmProtocols], 32);
        asked.wmState = property(window, atoms[WmState], 2);
        asked.desktop = property(window, atoms[NetWmDesktop], 1);
        asked.pid = property(window, atoms[NetWmPid], 1);
        asked.machine = property(window, XCB_ATOM_WM_CLIENT_MACHINE, 64);
    }
    for (std::size_t i = 0; i < windows.size(); ++i) {
        WindowRequests &asked = requests[i];
        Facts &fact = result[i];
        auto read = [this](xcb_get_property_cookie_t cookie) {
            return owned(xcb_get_property_reply(m_connection, cookie, nullptr));
        };
        const auto attributes = owned(xcb_get_window_attributes_reply(m_connection, asked.attributes, nullptr));
        const auto netName = read(asked.netName), name = read(asked.name), type = read(asked.type);
        const auto state = read(asked.state), hints = read(asked.hints), protocols = read(asked.protocols);
        const auto wmState = read(asked.wmState), desktop = read(asked.desktop), pid = read(asked.pid);
        const auto machine = read(asked.machine);
        if (!attributes)
            continue;
        fact.exists = true;
        fact.viewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        fact.overrideRedirect = attributes->override_redirect;
        const std::vector<uint32_t> wmStateValues = values<uint32_t>(wmState.get(), atoms[WmState], 32);
        fact.iconic = !wmStateValues.empty() && wmStateValues.front() == kIconicState;
        const std::vector<uint32_t> types = values<uint32_t>(type.get(), XCB_ATOM_ATOM, 32);
        fact.hasType = !types.empty();
        fact.normalOrDialog = holds(types, atoms[NetWmWindowTypeNormal]) || holds(types, atoms[NetWmWindowTypeDialog]);
        fact.skipTaskbar = holds(values<uint32_t>(state.get(), XCB_ATOM_ATOM, 32), atoms[NetWmStateSkipTaskbar]);
        const std::vector<uint32_t> hintValues = values<uint32_t>(hints.get(), XCB_ATOM_WM_HINTS, 32);
        fact.refusesInput = hintValues.size() >= 2 && (hintValues[0] & kInputHintFlag) && hintValues[1] == 0;
        fact.takesFocus = holds(values<uint32_t>(protocols.get(), XCB_ATOM_ATOM, 32), atoms[WmTakeFocus]);
        const std::vector<uint32_t> desktopValues = values<uint32_t>(desktop.get(), XCB_ATOM_CARDINAL, 32);
        fact.hasDesktop = !desktopValues.empty();
        fact.desktop = fact.hasDesktop ? desktopValues.front() : 0;
        fact.processId = usablePid(pid.get(), machine.get(), m_hostName);
        fact.title = titleText(netName.get(), atoms[Utf8String]);
        if (fact.title.isEmpty())
            fact.title = titleText(name.get(), atoms[Utf8String]);
    }
    return result;
}

bool X11Windows::isWindow(quint64 window) const
{
    if (!m_connection || window == 0 || window > std::numeric_limits<uint32_t>::max())
        return false;
    return owned(xcb_get_window_attributes_reply(
               m_connection, xcb_get_window_attributes(m_connection, xcb_window_t(window)), nullptr))
           != nullptr;
}

qint64 X11Windows::processId(quint64 window) const
{
    if (!isWindow(window))
        return 0;
    return facts({window}).front().processId;
}

bool X11Windows::activate(quint64 window) const
{
    if (!isWindow(window))
        return false;
    const auto target = xcb_window_t(window);
    if (hasWindowManager()) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = target;
        message.type = atom(NetActiveWindow);
        message.data.data32[0] = 2;   // source indication: a pager, acting for the user
        message.data.data32[1] = XCB_CURRENT_TIME;
        return checked(m_connection,
                       xcb_send_event_checked(m_connection, 0, m_root,
                                              XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT
                                                  | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                                              reinterpret_cast<const char *>(&message)));
    }
    const uint32_t above = XCB_STACK_MODE_ABOVE;
    const bool raised = checked(
        m_connection, xcb_configure_window_checked(m_connection, target, XCB_CONFIG_WINDOW_STACK_MODE, &above));
    return raised
           && checked(m_connection, xcb_set_input_focus_checked(m_connection, XCB_INPUT_FOCUS_PARENT, target,
                                                                XCB_CURRENT_TIME));
}
