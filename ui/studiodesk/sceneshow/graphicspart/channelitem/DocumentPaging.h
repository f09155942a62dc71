#pragma once

#include <QSize>
#include <QString>

class DocumentPagingTestAccess;

// The paging of a channel's document: which page of how many shows, how far
// a page longer than wide is scrolled (in percent of the scrollable height),
// and the page turns and neighbouring pages that scrolling past either end
// asks for. Main thread only.
class DocumentPaging
{
public:
    // Shared by every item of the process: the last wheel direction and the
    // two steps of a page turn by scrolling.
    struct Turns
    {
        int direction = 0;
        bool neighbourPageRequested = false;
        bool turnArmed = false;
    };

    // Where a scroll lands: the offset to show, a neighbouring page picture
    // to hand the source (empty for none), and a page to turn to (-1 for
    // none) with its direction, 1 back and 0 forward.
    struct Scroll
    {
        int offset = 0;
        QString neighbourPage;
        int turnTo = -1;
        int direction = 0;
    };

    // A page key announced for the channel.
    enum class PageKey { Up, Down, Left, Right };

    // What a page key asks for: a scroll of a zoomed page to an offset, or
    // another page with its direction (1 back, 0 forward) and usage name.
    struct KeyTurn
    {
        bool scroll = false;
        int offset = 0;
        int page = -1;
        int direction = 0;
        QString operate;
    };

    static Turns &sharedTurns();

    explicit DocumentPaging(Turns &turns = sharedTurns());

    void setPages(bool isDocument, int currentPage, int pageCount);
    void clearPages() { setPages(false, 0, 0); }
    int pageCount() const { return m_iPageCount; }
    int currentPage() const { return m_iCurrentPage; }
    void setCurrentPage(int page) { m_iCurrentPage = page; }
    bool isDocument() const { return m_bIsDocument; }
    // Up and Down act on paged documents only and scroll a zoomed page;
    // Left and Right turn the page of any source with pages. No turn goes
    // past the first or last page.
    KeyTurn keyTurn(PageKey key, bool pagedDocument) const;
    // The coming source switch is a page turned by key or by scrolling.
    void markPageTurnedByKey() { m_bPageChangedByScroll = true; }
    void setNeighbourPictures(const QString &previous, const QString &next);

    int scrollOffset() const { return m_iScrollOffset; }
    void resetScrollOffset() { m_iScrollOffset = 0; }
    // Only a Word, Epub or PDF document keeps its scroll offset through a
    // change of the channel's details; an empty name keeps none.
    void keepScrollOffsetFor(const QString &fileTypeName);
    void setScroll(int offset, bool longPage);
    bool isLongPageScrolling() const { return m_bLongPageScrolling; }
    // One key press or wheel step, in percent.
    int scrollStep() const;

    QSize firstPageSize() const { return m_firstPage; }
    void setFirstPageSize(const QSize &size) { m_firstPage = size; }
    // Whether the first page, turned by the rotation, is longer than wide;
    // if so its aspect ratio and the scroll step follow from it.
    bool measureLongPage(int rotation);
    double pageAspectRatio() const { return m_dPageAspectRatio; }

    // A delta of 0 repeats the last direction any item was given.
    int turnDirection(int delta);

    // Past the top the previous page shows above; past the bottom the next
    // one below. Further scrolling turns the page, downwards only on every
    // second step past the threshold so that a single wheel flick does not
    // skip a page. sourceHeight: the page picture's height; channelHeight:
    // its height fitted into the item.
    Scroll scrollTo(int offset, bool picture, int sourceHeight, int channelHeight);

private:
    friend class ::DocumentPagingTestAccess;

    QString takeNeighbourPage(const QString &picture);

    Turns &m_turns;
    bool m_bIsDocument = false;
    int m_iCurrentPage = 0;
    int m_iPageCount = 0;
    QString m_strPreviousPage;
    QString m_strNextPage;
    int m_iScrollOffset = 0;
    int m_iTurnStep = 10;
    bool m_bLongPageScrolling = false;
    bool m_bPageChangedByScroll = false;
    QSize m_firstPage{0, 0};
    double m_dPageAspectRatio = 0;
};
