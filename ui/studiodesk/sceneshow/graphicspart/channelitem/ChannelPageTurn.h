#pragma once

#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelIds.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/DocumentPaging.h"

#include <QObject>
#include <QString>

class CPptType;
class ChannelPictureLook;
class ChannelSourceSlot;
struct ChannelItemState;

// Turning a channel's pages: the page keys, the wheel, the tool bar's page
// and slide buttons and the step keys (Space, Enter). A slide show turns
// its slides; a paged document scrolls a long page or asks for the
// neighbouring page on the signals; a scroll shows through the picture look.
// It reads the channel's state and current source. Main thread.
class ChannelPageTurn : public QObject
{
    Q_OBJECT

public:
    ChannelPageTurn(DocumentPaging &paging, const ChannelItemState &state, const ChannelSourceSlot &sources,
                    ChannelPictureLook &look);

    void key(DocumentPaging::PageKey key, const QString &slideSourceId, bool logged);
    // A wheel turn; force acts on an inactive channel too.
    void wheel(int delta, bool force);
    // One step of a long page, down (+1) or up (-1).
    void scroll(bool force, int sign);
    // A hub step of the slide show that names its source.
    void stepSlideShow(const QString &sourceId, bool forward) const;
    void turnSlide(bool forward);
    // Space and Enter: true when the step belongs to the player instead.
    bool nextStepIsPlayback() const;

signals:
    void pageTurned(QString channelId, QString sourceId, int page, int direction);
    void operated(QString channelId, QString sourceType, QString operate);

private:
    // A long document page to draw again at a new offset.
    struct Scroll
    {
        bool wanted = false;
        int offset = 0;
    };
    struct Channel
    {
        ChannelIds ids;
        int fileType = 0;
        bool slideShow = false;   // the source is a slide show
        bool document = false;    // a paged document the channel shows
        bool active = false;
        bool switching = false;   // a source switch animation runs
        CPptType *slides = nullptr;
    };
    Channel channel() const;
    Scroll scrolled(bool force, int sign) const;
    void show(const Scroll &scroll);

    DocumentPaging &m_paging;
    const ChannelItemState &m_state;
    const ChannelSourceSlot &m_sources;
    ChannelPictureLook &m_look;
};
