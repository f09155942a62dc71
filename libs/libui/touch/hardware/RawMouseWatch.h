#pragma once

#include <QAbstractNativeEventFilter>

#include <functional>

// Sees every mouse button and wheel of the desktop, whichever client the
// pointer is over: XInput2 raw button events selected on the root window
// through Qt's X connection, read in a native event filter. The position is
// the pointer's, asked when the event arrives. GUI thread only.
class RawMouseWatch : public QAbstractNativeEventFilter
{
public:
    enum Kind { LeftButton = 1, RightButton = 2, MiddleButton = 3, Wheel = 4 };
    // (kind, x, y, pressed); a wheel passes its direction as a (+1 up, -1 down) and 0.
    using Callback = std::function<void(int kind, int a, int b, bool pressed)>;

    RawMouseWatch();
    ~RawMouseWatch() override;

    // Selects the raw events anew (one selection at most) and calls back for each.
    bool install(const Callback &callback);
    void remove();
    bool isInstalled() const { return m_installed; }

    bool nativeEventFilter(const QByteArray &eventType, void *message, long *result) override;

private:
    bool select(bool on);

    Callback m_callback;
    bool m_installed = false;
    int m_opcode = -1;
};
