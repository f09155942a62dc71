#pragma once

#include <atomic>

// When a channel fetches its thumbnail from its source: a new source waits
// some calls first, a network camera longer as it starts slowly, and nothing
// is fetched while fetching is off (a missing camera, a lost shared window).
// The on state is set on the GUI thread and read on the refresh thread too.
class ChannelThumbnailFeed
{
public:
    static const int kWaitCalls = 20;
    static const int kNetworkCameraWaitCalls = 260;

    // A restored source waits the calls of its kind; on or off stays.
    void waitFor(int sourceKind);
    // A switched-in source: fetching is on after the usual wait.
    void restart();
    void setEnabled(bool enabled) { m_bEnabled = enabled; }
    bool isEnabled() const { return m_bEnabled; }
    // True when this call fetches; while waiting a call counts down instead.
    bool takeTurn();

private:
    std::atomic<bool> m_bEnabled{true};
    int m_iWaitCalls = kWaitCalls;
};
