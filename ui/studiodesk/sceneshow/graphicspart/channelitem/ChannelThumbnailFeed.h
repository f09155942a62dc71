#pragma once

#include <atomic>

class CFileBase;
class ChannelThumbnailFeedTestAccess;
class QImage;

// When a channel sends a thumbnail of its source: one picture per request,
// after a wait of some calls (a network camera starts slowly), and nothing
// while fetching is off (a missing camera, a lost shared window). A new
// source asks for one; so do camera changes and explicit requests. After a
// sent picture the scene's own thumbnail follows, except after an explicit
// request, which leaves the next one to do it. The on state is set on the
// GUI thread and read on the refresh thread too; the rest is GUI thread.
class ChannelThumbnailFeed
{
public:
    static const int kWaitCalls = 20;
    static const int kNetworkCameraWaitCalls = 260;

    // A restored source asks after the wait of its kind; on or off stays.
    void waitFor(int sourceKind);
    // A switched-in source: fetching is on and asks after the usual wait.
    void restart();
    // A camera that changed state or came back asks after the usual wait,
    // fetching again if it was off.
    void requestAgain();
    // A new page of a slide show: after the usual wait, the scene's
    // thumbnail following.
    void requestWithScene();
    // A network camera that started asks after its own wait; its fetching,
    // off until then, is on again.
    void requestAfterCameraStart();
    // Wanted again with whatever wait is left (the monitors changed).
    void requestKeepingWait() { m_bWanted = true; }
    // Someone asked for the picture: at once, a network camera after its
    // wait; the scene's thumbnail does not follow this one.
    void requestNow(int sourceKind);
    // Drops a request not yet served.
    void cancel() { m_bWanted = false; }
    void setEnabled(bool enabled) { m_bEnabled = enabled; }
    bool isEnabled() const { return m_bEnabled; }
    // True when this call fetches; while waiting a call counts down instead.
    bool takeTurn();
    // A picture went out: the request is served. A fetch that found no
    // picture leaves it open for the next call.
    void served() { m_bWanted = false; }
    // After a sent picture: whether the scene's thumbnail is to follow.
    bool sceneThumbnailFollows();
    // The source's own picture when one is wanted and its turn has come, not
    // while a switch runs; a source's stand-in (a video still loading, a
    // camera not streaming, a share's placeholder) is no thumbnail: the
    // request waits for its own picture. owner names the channel in the render log. GUI thread.
    bool fetch(CFileBase *source, const void *owner, bool switching, QImage &thumbnail);

private:
    friend class ::ChannelThumbnailFeedTestAccess;

    std::atomic<bool> m_bEnabled{true};
    bool m_bWanted = true;
    bool m_bNeedSendSceneThumbnail = true;
    int m_iWaitCalls = kWaitCalls;
};
