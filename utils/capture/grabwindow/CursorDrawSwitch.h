#pragma once

#include <atomic>

// Whether the screen and window grabbers draw the mouse cursor into their
// pictures. One switch for the process, on by default: the interface thread
// turns it, every grab thread reads it for each picture, so a change takes
// effect with the next picture of every running share.
class CursorDrawSwitch
{
public:
    static CursorDrawSwitch &instance();

    void setEnabled(bool enabled);
    bool isEnabled() const;

private:
    CursorDrawSwitch() = default;

    std::atomic<bool> m_enabled{true};
};
