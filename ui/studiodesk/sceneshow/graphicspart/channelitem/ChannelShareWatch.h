#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QTimer>

#include <vector>

class CFileBase;
class CSSCaptureType;
class ChannelSourceSlot;
class ChannelThumbnailFeed;
struct ChannelItemState;

// A channel's share of a monitor or a window: the studio's own windows a
// desktop share leaves out, whether the shared window is lost, hidden,
// closed or brought to the front, and monitors coming and going (a burst
// settles into one thumbnail 500 ms after its last change). It reads the
// channel's state and current source. Main thread.
class ChannelShareWatch : public QObject
{
    Q_OBJECT

public:
    ChannelShareWatch(const ChannelItemState &state, const ChannelSourceSlot &sources,
                      ChannelThumbnailFeed &thumbnails);

    // The shared window's program was not running when the share opened.
    bool isWindowLost() const { return m_bWindowLost; }
    void setWindowLost(bool lost) { m_bWindowLost = lost; }
    // A shared application window that its source reports hidden.
    bool isWindowHidden() const;

    // A desktop share keeps leaving out the windows the studio creates
    // later, which filterWindowsChanged hands on.
    void watchDesktop(CSSCaptureType *share);

    // Without a capture session the window may close while its program goes
    // on: the picture is cleared only once the program has ended.
    void windowClosed(quint64 window);
    void windowHidden(quint64 window);
    // "Show source": activated through the window manager, which maps and
    // raises a hidden or minimised window too.
    void showWindow();
    void screensChanged();

signals:
    void filterWindowsChanged(std::vector<quint64> &windows);

private slots:
    void onFilterWindowAdded(quint64 window);

private:
    QSharedPointer<CFileBase> ownWindowSource(quint64 window) const;

    const ChannelItemState &m_state;
    const ChannelSourceSlot &m_sources;
    ChannelThumbnailFeed &m_thumbnails;
    bool m_bWindowLost = false;
    QTimer m_screenTimer;
};
