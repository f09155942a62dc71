// A small X11 client for tests: maps windows with a chosen title, fill
// colours, window type, state flags, input hint, desktop and _NET_WM_PID, and
// retitles, unmaps, hides or ends them on command. Commands come one a line on
// standard input; each is answered with one line once the server has it:
//
//   open NAME [size=WxH] [pos=X,Y] [fill=#rrggbb] [lower=#rrggbb] [type=normal]
//        [state=hidden,above] [input=0|1] [desktop=N] [pid=N|none] [map=0|1]
//        [machine=HOST] [override=1] [takefocus=1] [iconic=1]
//        [title=PERCENT-ENCODED UTF-8]          -> "window NAME <id>"
//   title NAME PERCENT-ENCODED-UTF-8 | map NAME | unmap NAME | hide NAME
//   | iconify NAME (WM_STATE Iconic, unmapped) | close NAME
//   | resize NAME WxH (repainted at the new size)  -> "ok"
//   wm on | wm off                               -> "ok": act as an EWMH window manager (check window,
//        _NET_CURRENT_DESKTOP 0, _NET_CLIENT_LIST_STACKING of its windows in opening order; map and
//        configure requests granted) or stop, removing the root properties
//   tray on | tray off                           -> "ok": own the system tray's selection
//        (_NET_SYSTEM_TRAY_S<screen>) as a notification area that docks nothing, or give it up
//   activated                                    -> "activated <id>": the window of the last
//        _NET_ACTIVE_WINDOW request (0 for none)
//   focus                                        -> "focus <id>": the input focus
//   quit (or the end of input)                   -> the program ends
//
// Anything wrong is answered "error <reason>". The lower colour fills the
// window's lower half.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What paint() needs to redraw a window at any time: colours as pixel values from colour(), and
// the size last set by open or resize. lower counts only while split is true.
struct HelperWindow
{
    Window id = 0;
    unsigned long fill = 0;
    unsigned long lower = 0;
    bool split = false;
    int width = 0;
    int height = 0;
};

// Carries out one command line per run() call and answers event traffic in handleEvents(). main()
// must call both on the same thread of control, and the display stays main()'s to close.
class Helper
{
public:
    explicit Helper(Display *display)
        : m_display(display)
        , m_screen(DefaultScreen(display))
    {
    }

    // False when the program should end.
    bool run(const std::string &line);
    // Drains the events Xlib holds without waiting for more. main() calls it around each wait, and
    // the activated command calls it before answering.
    void handleEvents();
    void stopWindowManager();

private:
    std::string windowManager(const std::string &mode);
    std::string systemTray(const std::string &mode);
    void publishStacking();
    std::string open(std::istringstream &words);
    std::string retitle(HelperWindow &window, const std::string &encoded);
    void paint(const HelperWindow &window);
    Atom atom(const char *name) { return XInternAtom(m_display, name, False); }
    // Replaces the whole property, so values set earlier and not named again are lost.
    void setAtoms(Window id, const char *property, const std::vector<Atom> &values);
    // Turns a colour such as #ff0000 into a pixel value of the default colormap. A string that
    // can't be parsed or allocated gives black, not an error.
    unsigned long colour(const std::string &hex);
    void reply(const std::string &text);

    Display *m_display;
    int m_screen;
    // Windows by the name given to open. A name can be used again once close has removed its
    // entry.
    std::map<std::string, HelperWindow> m_windows;
    std::vector<Window> m_stacking;   // opening order, bottom first
    // Doubles as the flag for acting as window manager: 0 means off, and publishStacking() and
    // stopWindowManager() then do nothing.
    Window m_checkWindow = 0;
    Window m_trayWindow = 0;
    // Set in handleEvents() from client messages. It keeps its last value when wm is turned off.
    Window m_activated = 0;
};

// Turns each %XX into one byte, so "a%20b" becomes "a b" and a UTF-8 character takes one escape
// per byte. A % with fewer than two characters after it is kept as it stands.
std::string decode(const std::string &encoded)
{
    std::string text;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] == '%' && i + 2 < encoded.size()) {
            text += char(std::strtol(encoded.substr(i + 1, 2).c_str(), nullptr, 16));
            // Skips the two hex digits; the loop's own step then passes the % itself.
            i += 2;
        } else {
            text += encoded[i];
        }
    }
    return text;
}

// Leaves out empty parts, so "hidden,,above" gives two parts and an empty string gives none.
std::vector<std::string> split(const std::string &text, char separator)
{
    std::vector<std::string> parts;
    std::istringstream stream(text);
    std::string part;
    while (std::getline(stream, part, separator)) {
        if (!part.empty())
            parts.push_back(part);
    }
    return parts;
}

std::string upper(std::string text)
{
    // toupper() is undefined for negative values other than EOF, so a plain char must go through
    // unsigned char first.
    for (char &c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

unsigned long Helper::colour(const std::string &hex)
{
    XColor colour;
    Colormap map = DefaultColormap(m_display, m_screen);
    if (XParseColor(m_display, map, hex.c_str(), &colour) && XAllocColor(m_display, map, &colour))
        return colour.pixel;
    return BlackPixel(m_display, m_screen);
}

// The answer is printed after XSync() returns, so the server has handled the command's requests by
// the time the test reads it. False keeps events that came in meanwhile queued for handleEvents().
// std::endl flushes, as the reader may be waiting on a pipe.
void Helper::reply(const std::string &text)
{
    XSync(m_display, False);
    std::cout << text << std::endl;
}

void Helper::setAtoms(Window id, const char *property, const std::vector<Atom> &values)
{
    // With format 32 Xlib reads an array of longs, even where a long has 64 bits. Atom is an
    // unsigned long, so the vector's storage can be passed directly.
    XChangeProperty(m_display, id, atom(property), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(values.data()), int(values.size()));
}

std::string Helper::retitle(HelperWindow &window, const std::string &encoded)
{
    // The name goes out twice: WM_NAME through XStoreName() for older readers, and _NET_WM_NAME as
    // UTF-8 bytes, whose length leaves out the ending null.
    const std::string title = decode(encoded);
    XStoreName(m_display, window.id, title.c_str());
    XChangeProperty(m_display, window.id, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(title.data()), int(title.size()));
    return "ok";
}

// Reads all options before it creates anything on the server, so an unknown key or a bad size
// returns without a window to undo. Only a window that was created enters m_windows and
// m_stacking.
std::string Helper::open(std::istringstream &words)
{
    std::string name;
    words >> name;
    if (name.empty() || m_windows.count(name))
        return "error open needs a new name";
    HelperWindow window;
    window.width = 320;
    window.height = 240;
    int x = 0;
    int y = 0;
    std::string type, states, title, pid = std::to_string(getpid());
    // Below zero means not given: for input and desktop the property is then left off the window,
    // which differs from setting it to 0.
    int input = -1;
    long desktop = -1;
    bool mapped = true;
    bool overrideRedirect = false;
    bool takeFocus = false;
    bool iconic = false;
    std::string machine;
    std::string word;
    window.fill = colour("#ff0000");
    // Words end at white space, which is why a title with spaces must come percent-encoded.
    while (words >> word) {
        const std::size_t equals = word.find('=');
        const std::string key = word.substr(0, equals);
        // Only the first = splits the word, so a value may contain more of them. A word without =
        // is a key with an empty value.
        const std::string value = equals == std::string::npos ? std::string() : word.substr(equals + 1);
        if (key == "size")
            std::sscanf(value.c_str(), "%dx%d", &window.width, &window.height);
        else if (key == "pos")
            std::sscanf(value.c_str(), "%d,%d", &x, &y);
        else if (key == "fill")
            window.fill = colour(value);
        else if (key == "lower") {
            window.lower = colour(value);
            window.split = true;
        }
        else if (key == "type")
            type = value;
        else if (key == "state")
            states = value;
        else if (key == "input")
            input = std::atoi(value.c_str());
        else if (key == "desktop")
            desktop = std::atol(value.c_str());
        else if (key == "pid")
            pid = value;
        else if (key == "map")
            mapped = value != "0";
        else if (key == "title")
            title = value;
        else if (key == "machine")
            machine = value;
        else if (key == "override")
            overrideRedirect = value == "1";
        else if (key == "takefocus")
            takeFocus = value == "1";
        else if (key == "iconic")
            iconic = value == "1";
        else
            return "error unknown key " + key;
    }
    // The server refuses a window with a zero width or height, and the later casts to unsigned
    // would turn a negative size into a huge one.
    if (window.width <= 0 || window.height <= 0)
        return "error bad size";

    XSetWindowAttributes attributes;
    // The server fills exposed areas with this colour by itself, before paint() gets its turn.
    attributes.background_pixel = window.fill;
    // These masks bring the Expose and MapNotify events on which handleEvents() repaints the
    // window.
    attributes.event_mask = ExposureMask | StructureNotifyMask;
    attributes.override_redirect = overrideRedirect ? True : False;
    // The value mask names the three attributes set above; the server takes defaults for the
    // others, which is why the struct need not be filled.
    window.id = XCreateWindow(m_display, RootWindow(m_display, m_screen), x, y, unsigned(window.width),
                              unsigned(window.height), 0, CopyFromParent, InputOutput, CopyFromParent,
                              CWBackPixel | CWEventMask | CWOverrideRedirect, &attributes);
    if (!machine.empty())
        XChangeProperty(m_display, window.id, XA_WM_CLIENT_MACHINE, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(machine.data()), int(machine.size()));
    if (takeFocus) {
        Atom protocols[] = {atom("WM_TAKE_FOCUS")};
        XSetWMProtocols(m_display, window.id, protocols, 1);
    }
    // Sets only the property, with no icon window as its second value. Whether the window is
    // mapped still depends on map=.
    if (iconic) {
        const long state[] = {IconicState, 0};
        XChangeProperty(m_display, window.id, atom("WM_STATE"), atom("WM_STATE"), 32, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(state), 2);
    }
    retitle(window, title);
    if (!type.empty())
        setAtoms(window.id, "_NET_WM_WINDOW_TYPE", {atom(("_NET_WM_WINDOW_TYPE_" + upper(type)).c_str())});
    std::vector<Atom> stateAtoms;
    // The names are put together from the option, so "hidden,above" gives _NET_WM_STATE_HIDDEN and
    // _NET_WM_STATE_ABOVE. The atoms are created if the server lacks them.
    for (const std::string &state : split(states, ','))
        stateAtoms.push_back(atom(("_NET_WM_STATE_" + upper(state)).c_str()));
    if (!stateAtoms.empty())
        setAtoms(window.id, "_NET_WM_STATE", stateAtoms);
    if (input >= 0) {
        XWMHints hints{};
        // Of the zeroed hints only the input field is marked as valid, so readers ignore the rest.
        hints.flags = InputHint;
        hints.input = input ? True : False;
        XSetWMHints(m_display, window.id, &hints);
    }
    if (desktop >= 0)
        XChangeProperty(m_display, window.id, atom("_NET_WM_DESKTOP"), XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(&desktop), 1);
    if (pid != "none") {
        const long value = std::atol(pid.c_str());
        XChangeProperty(m_display, window.id, atom("_NET_WM_PID"), XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(&value), 1);
    }
    // Mapping comes after all properties are set, so a window manager finds them complete when it
    // first handles the window.
    if (mapped)
        XMapWindow(m_display, window.id);
    m_windows[name] = window;
    m_stacking.push_back(window.id);
    publishStacking();
    paint(window);
    return "window " + name + " " + std::to_string(window.id);
}

// Draws from the stored record alone, so it can be repeated after any event. X keeps no promise to
// retain what is drawn on an unmapped window, so the map events call it again.
void Helper::paint(const HelperWindow &window)
{
    GC gc = XCreateGC(m_display, window.id, 0, nullptr);
    XSetForeground(m_display, gc, window.fill);
    XFillRectangle(m_display, window.id, gc, 0, 0, unsigned(window.width), unsigned(window.height));
    if (window.split) {
        XSetForeground(m_display, gc, window.lower);
        // The lower part starts at half the height rounded down and takes the rest, so no row is
        // missed: a height of 241 gives a start at 120 and 121 rows.
        XFillRectangle(m_display, window.id, gc, 0, window.height / 2, unsigned(window.width),
                       unsigned(window.height - window.height / 2));
    }
    XFreeGC(m_display, gc);
}

// Has to follow each change to m_stacking. The list is rewritten whole, and an empty one leaves an
// empty property, not a missing one.
void Helper::publishStacking()
{
    if (!m_checkWindow)
        return;
    XChangeProperty(m_display, RootWindow(m_display, m_screen), atom("_NET_CLIENT_LIST_STACKING"), XA_WINDOW,
                    32, PropModeReplace, reinterpret_cast<const unsigned char *>(m_stacking.data()),
                    int(m_stacking.size()));
}

std::string Helper::windowManager(const std::string &mode)
{
    if (mode == "off") {
        stopWindowManager();
        return "ok";
    }
    // A second "on" is refused, as the check window already exists; "off" is accepted even when
    // nothing is on.
    if (mode != "on" || m_checkWindow)
        return "error wm needs on or off";
    const Window root = RootWindow(m_display, m_screen);
    // X lets only one client at a time select SubstructureRedirectMask on the root, so no other
    // window manager may be running. From here on, other clients' map and configure requests for
    // top-level windows arrive as events for handleEvents() to grant.
    XSelectInput(m_display, root, SubstructureRedirectMask | SubstructureNotifyMask);
    m_checkWindow = XCreateSimpleWindow(m_display, root, -10, -10, 1, 1, 0, 0, 0);
    // EWMH readers follow the property from the root to the check window and expect that window to
    // name itself, so both carry the same id.
    for (Window holder : {root, m_checkWindow})
        XChangeProperty(m_display, holder, atom("_NET_SUPPORTING_WM_CHECK"), XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(&m_checkWindow), 1);
    const long desktop = 0;
    XChangeProperty(m_display, root, atom("_NET_CURRENT_DESKTOP"), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(&desktop), 1);
    // Works only now that m_checkWindow is set; it also lists windows opened before wm was turned
    // on.
    publishStacking();
    return "ok";
}

// A tray announces itself with a MANAGER message on the root window; giving
// it up destroys the owner window, which ends the ownership.
std::string Helper::systemTray(const std::string &mode)
{
    const Window root = RootWindow(m_display, m_screen);
    const Atom selection = atom(("_NET_SYSTEM_TRAY_S" + std::to_string(m_screen)).c_str());
    if (mode == "off") {
        if (m_trayWindow)
            XDestroyWindow(m_display, m_trayWindow);
        m_trayWindow = 0;
        XSync(m_display, False);
        return "ok";
    }
    if (mode != "on" || m_trayWindow)
        return "error tray needs on or off";
    m_trayWindow = XCreateSimpleWindow(m_display, root, -10, -10, 1, 1, 0, 0, 0);
    XSetSelectionOwner(m_display, selection, m_trayWindow, CurrentTime);
    // XSetSelectionOwner() reports no result, so the server is asked who holds the selection
    // before the tray is announced.
    if (XGetSelectionOwner(m_display, selection) != m_trayWindow)
        return "error the tray selection is taken";
    XEvent manager{};
    manager.xclient.type = ClientMessage;
    manager.xclient.window = root;
    manager.xclient.message_type = atom("MANAGER");
    manager.xclient.format = 32;
    manager.xclient.data.l[0] = CurrentTime;
    manager.xclient.data.l[1] = long(selection);
    manager.xclient.data.l[2] = long(m_trayWindow);
    // Sent with StructureNotifyMask, the message reaches clients that selected structure events on
    // the root, which is where they wait for a new tray.
    XSendEvent(m_display, root, False, StructureNotifyMask, &manager);
    XSync(m_display, False);
    return "ok";
}

// Shared by "wm off" and the end of main(), and does nothing when wm is off. Root properties
// outlive the client that set them, so they must be deleted here or later readers would see a
// window manager that is gone.
void Helper::stopWindowManager()
{
    if (!m_checkWindow)
        return;
    const Window root = RootWindow(m_display, m_screen);
    for (const char *name : {"_NET_SUPPORTING_WM_CHECK", "_NET_CURRENT_DESKTOP", "_NET_CLIENT_LIST_STACKING"})
        XDeleteProperty(m_display, root, atom(name));
    XDestroyWindow(m_display, m_checkWindow);
    // Gives up the redirection, so that other clients' windows are mapped and configured directly
    // again.
    XSelectInput(m_display, root, NoEventMask);
    m_checkWindow = 0;
    XSync(m_display, False);
}

void Helper::handleEvents()
{
    while (XPending(m_display)) {
        XEvent event;
        XNextEvent(m_display, &event);
        if (event.type == MapRequest) {
            // Requests from the client that holds the redirection are not redirected, so this maps
            // the window and raises no new MapRequest.
            XMapWindow(m_display, event.xmaprequest.window);
            continue;
        }
        if (event.type == ConfigureRequest) {
            const XConfigureRequestEvent &request = event.xconfigurerequest;
            // The order follows the fields of XWindowChanges, with above as the sibling and detail
            // as the stacking mode. value_mask passes on which fields the client asked for; the
            // others are ignored.
            XWindowChanges changes{request.x, request.y, request.width, request.height, request.border_width,
                                   request.above, request.detail};
            XConfigureWindow(m_display, request.window, unsigned(request.value_mask), &changes);
            continue;
        }
        // Such requests are sent to the root window, so they arrive while wm is on. The window
        // field names the window to activate.
        if (event.type == ClientMessage && event.xclient.message_type == atom("_NET_ACTIVE_WINDOW")) {
            m_activated = event.xclient.window;
            continue;
        }
        if (event.type != Expose && event.type != MapNotify)
            continue;
        // With wm on, a MapNotify can come twice, once reported on the root and once on the window
        // itself. xany.window holds the window it was reported on, so only the second matches an
        // entry.
        for (const auto &entry : m_windows) {
            if (entry.second.id == event.xany.window)
                paint(entry.second);
        }
    }
    // Pushes out buffered requests, as main() may next sleep in poll() for a long time.
    XFlush(m_display);
}

// Commands that need no window are handled first; whatever is left must name an open one. An
// unknown command with an unknown name is therefore answered with the missing window.
bool Helper::run(const std::string &line)
{
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command.empty())
        return true;
    if (command == "quit")
        return false;
    if (command == "open") {
        reply(open(words));
        return true;
    }
    if (command == "wm") {
        std::string mode;
        words >> mode;
        reply(windowManager(mode));
        return true;
    }
    if (command == "tray") {
        std::string mode;
        words >> mode;
        reply(systemTray(mode));
        return true;
    }
    if (command == "activated") {
        // Takes in requests that have already arrived, so the answer counts them too.
        handleEvents();
        reply("activated " + std::to_string(m_activated));
        return true;
    }
    if (command == "focus") {
        Window focus = 0;
        int revert = 0;
        // Besides a window id, X may report 0 for no focus or 1 for focus that follows the
        // pointer's root.
        XGetInputFocus(m_display, &focus, &revert);
        reply("focus " + std::to_string(focus));
        return true;
    }
    std::string name;
    words >> name;
    auto found = m_windows.find(name);
    if (found == m_windows.end()) {
        reply("error no window " + name);
        return true;
    }
    HelperWindow &window = found->second;
    if (command == "title") {
        std::string encoded;
        words >> encoded;
        reply(retitle(window, encoded));
    } else if (command == "map") {
        XMapWindow(m_display, window.id);
        // Draws nothing lasting if a window manager has yet to grant the map; the later MapNotify
        // or Expose repaints it.
        paint(window);
        reply("ok");
    } else if (command == "unmap") {
        XUnmapWindow(m_display, window.id);
        reply("ok");
    } else if (command == "iconify") {
        const long state[] = {IconicState, 0};
        XChangeProperty(m_display, window.id, atom("WM_STATE"), atom("WM_STATE"), 32, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(state), 2);
        XUnmapWindow(m_display, window.id);
        reply("ok");
    } else if (command == "resize") {
        std::string size;
        words >> size;
        int width = 0;
        int height = 0;
        // Both numbers must be read: "640x480" gives 2, "640" gives 1 and is refused. The record
        // is changed only after this check, so a bad size leaves the window as it was.
        if (std::sscanf(size.c_str(), "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
            reply("error bad size " + size);
            return true;
        }
        // The record must be updated before paint(), which takes its rectangles from it.
        window.width = width;
        window.height = height;
        XResizeWindow(m_display, window.id, unsigned(width), unsigned(height));
        paint(window);
        XSync(m_display, False);
        reply("ok");
    } else if (command == "hide") {
        // Replaces the state list, so a state such as above given to open is dropped. The window
        // stays mapped.
        setAtoms(window.id, "_NET_WM_STATE", {atom("_NET_WM_STATE_HIDDEN")});
        reply("ok");
    } else if (command == "close") {
        XDestroyWindow(m_display, window.id);
        m_stacking.erase(std::remove(m_stacking.begin(), m_stacking.end(), window.id), m_stacking.end());
        publishStacking();
        // window refers into this entry, so the erase must come after the last use of window.id.
        m_windows.erase(found);
        reply("ok");
    } else {
        reply("error unknown command " + command);
    }
    return true;
}

} // namespace

int main()
{
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::cout << "error no display" << std::endl;
        return 1;
    }
    Helper helper(display);
    // Tells the test that the display is open and commands can be sent.
    std::cout << "ready" << std::endl;
    std::string pending;
    bool running = true;
    while (running) {
        pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {ConnectionNumber(display), POLLIN, 0}};
        // Needed before the wait: a round trip such as XSync() can move events from the socket
        // into Xlib's queue, where poll() can't see them, and they would lie there until something
        // else woke the loop.
        helper.handleEvents();
        if (poll(watched, 2, -1) < 0)
            break;
        // Runs before the commands, so they work on the state left by events that came during the
        // wait.
        if (watched[1].revents & POLLIN)
            helper.handleEvents();
        // When only X events woke the loop, read() would block, so it goes back to waiting.
        // POLLHUP is let through so that read() can report the end of input.
        if (!(watched[0].revents & (POLLIN | POLLHUP)))
            continue;
        char buffer[4096];
        const ssize_t read = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (read <= 0)
            break;
        // One read may hold several commands or part of one. After "focus\nqu" the first line is
        // run and "qu" stays here until its newline comes.
        pending.append(buffer, std::size_t(read));
        std::size_t end;
        // running is tested first, so lines that follow quit in the same read are not run.
        while (running && (end = pending.find('\n')) != std::string::npos) {
            running = helper.run(pending.substr(0, end));
            pending.erase(0, end + 1);
        }
    }
    // Must come before the display is closed, as it still sends requests. The helper's windows
    // need no such step: the server destroys them when the connection ends.
    helper.stopWindowManager();
    XCloseDisplay(display);
    return 0;
}
