#pragma once

#include "ChannelIds.h"

#include "DocumentPaging.h"

#include <QObject>
#include <QString>

class CPptType;

// Turning a channel's pages: the page keys, the wheel, the tool bar's page
// and slide buttons and the step keys (Space, Enter). A slide show turns
// its slides; a paged document scrolls a long page or asks for the
// neighbouring page on the signals. Main thread.
class ChannelPageTurn : public QObject
{
    Q_OBJECT

public:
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

    // A long document page to draw again at a new offset.
    struct Scroll
    {
        bool wanted = false;
        int offset = 0;
    };

    explicit ChannelPageTurn(DocumentPaging &paging);

    Scroll key(const Channel &channel, DocumentPaging::PageKey key, const QString &slideSourceId, bool logged);
    // A wheel turn; force acts on an inactive channel too.
    Scroll wheel(const Channel &channel, int delta, bool force);
    // One step of a long page, down (+1) or up (-1).
    Scroll scroll(const Channel &channel, bool force, int sign) const;
    // A hub step of the slide show that names its source.
    static void stepSlideShow(const Channel &channel, const QString &sourceId, bool forward);
    void turnSlide(const Channel &channel, bool forward);
    // Space and Enter: true when the step belongs to the player instead.
    static bool nextStepIsPlayback(const Channel &channel, bool media);

signals:
    void pageTurned(QString channelId, QString sourceId, int page, int direction);
    void operated(QString channelId, QString sourceType, QString operate);

private:
    DocumentPaging &m_paging;
};
