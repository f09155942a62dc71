/*
 * Works out what a key or a scroll step should do to a document and returns it as a KeyTurn or
 * Scroll. Neither keyTurn() nor scrollTo() moves the stored page or offset; the caller applies the
 * result and reports back through setPages(), setCurrentPage() and setScroll(). Offsets 0 to 100
 * lie within the page, while values outside that range ask for its neighbours. The latches in
 * m_turns can be shared between items, so one item's scrolling affects the next one's.
 */
#include "DocumentPaging.h"

#include <QDebug>
#include <QtGlobal>

DocumentPaging::Turns &DocumentPaging::sharedTurns()
{
    static Turns turns;
    return turns;
}

// Keeps a reference, so a Turns passed in has to outlive this object.
DocumentPaging::DocumentPaging(Turns &turns)
    : m_turns(turns)
{
}

void DocumentPaging::setPages(bool isDocument, int currentPage, int pageCount)
{
    m_bIsDocument = isDocument;
    m_iCurrentPage = currentPage;
    m_iPageCount = pageCount;
}

void DocumentPaging::setNeighbourPictures(const QString &previous, const QString &next)
{
    m_strPreviousPage = previous;
    m_strNextPage = next;
}

void DocumentPaging::setScroll(int offset, bool longPage)
{
    m_iScrollOffset = offset;
    m_bLongPageScrolling = longPage;
}

int DocumentPaging::scrollStep() const
{
    // Integer division: a turn step of 10 gives 10 percent, 13 gives 7.
    return 100 / qMax(1, m_iTurnStep);
}

// The long side follows the rotation: a quarter turn makes the page's width
// run along the channel's height.
bool DocumentPaging::measureLongPage(int rotation)
{
    int longSide = 0;
    int shortSide = 0;
    if (rotation == 0 || rotation == 180) {
        longSide = m_firstPage.height();
        shortSide = m_firstPage.width();
    } else if (rotation == 90 || rotation == 270) {
        longSide = m_firstPage.width();
        shortSide = m_firstPage.height();
    } else {
        return false;
    }
    // A false result leaves the aspect ratio and turn step of the last long page in place. A 1000
    // x 1400 page passes unrotated with ratio 1.4 but fails at 90 degrees, where 1000 is compared
    // with 1400.
    if (shortSide <= 0 || longSide <= shortSide)
        return false;
    m_dPageAspectRatio = double(longSide) / shortSide;
    // Longer pages get more and thus smaller steps: 7000 pixels give 10, 8400 give 1400 / 700 + 11
    // = 13.
    m_iTurnStep = longSide <= 7000 ? 10 : (longSide - 7000) / 700 + 11;
    qInfo() << "AAAAA--m_iImageTurnStep:" << m_iTurnStep;
    return true;
}

DocumentPaging::KeyTurn DocumentPaging::keyTurn(PageKey key, bool pagedDocument) const
{
    KeyTurn turn;
    const bool vertical = key == PageKey::Up || key == PageKey::Down;
    if (vertical && !pagedDocument)
        return turn;
    const bool back = key == PageKey::Up || key == PageKey::Left;
    if (vertical && m_bLongPageScrolling) {
        turn.scroll = true;
        // Not clamped: Up at offset 0 with a step of 10 gives -10, which scrollTo() reads as
        // scrolling above the top.
        turn.offset = m_iScrollOffset + (back ? -scrollStep() : scrollStep());
        return turn;
    }
    if (back && m_iCurrentPage > 0) {
        turn.page = m_iCurrentPage - 1;
        turn.direction = 1;
        turn.operate = QStringLiteral("preview_lastpage");
    } else if (!back && m_iPageCount > 1 && m_iCurrentPage < m_iPageCount - 1) {
        turn.page = m_iCurrentPage + 1;
        turn.direction = 0;
        turn.operate = QStringLiteral("preview_nextpage");
    }
    return turn;
}

int DocumentPaging::turnDirection(int delta)
{
    if (delta != 0)
        m_turns.direction = delta;
    return m_turns.direction;
}

QString DocumentPaging::takeNeighbourPage(const QString &picture)
{
    // Hands a picture out once; the latch opens again when scrollTo() gets an offset from 0 to
    // 100.
    if (picture.isEmpty() || m_turns.neighbourPageRequested)
        return QString();
    m_turns.neighbourPageRequested = true;
    return picture;
}

DocumentPaging::Scroll DocumentPaging::scrollTo(int offset, bool picture, int sourceHeight, int channelHeight)
{
    Scroll scroll;
    const int page = m_iCurrentPage;
    if (offset < 0) {
        // A picture or the first page has nothing above it, so the default offset 0 holds it at
        // the top.
        if (picture || page == 0)
            return scroll;
        scroll.neighbourPage = takeNeighbourPage(m_strPreviousPage);
        // Down to -100 the page stays and shows the offset; from -101 on it turns back, with the
        // offset left at 0.
        if (offset >= -100) {
            scroll.offset = offset;
            return scroll;
        }
        m_bPageChangedByScroll = true;
        scroll.turnTo = page - 1;
        scroll.direction = 1;
        return scroll;
    }
    if (offset <= 100) {
        m_turns.neighbourPageRequested = false;
        scroll.offset = offset;
        return scroll;
    }
    if (picture || page == m_iPageCount - 1) {
        scroll.offset = 100;
        return scroll;
    }
    scroll.neighbourPage = takeNeighbourPage(m_strNextPage);
    const int overflow = sourceHeight - channelHeight;
    const int step = int(overflow / 10.0);
    scroll.offset = offset;
    // With a source height of 3000 and a channel height of 1000, overflow is 2000 and step 200.
    // Offset 150 gives 1000 + 2000, not above 3000; offset 160 gives 1200 + 2000 and passes. The
    // first pass only arms the turn, the second makes it.
    if (float(offset - 100) * 10 * step / 100 + overflow > sourceHeight) {
        if (!m_turns.turnArmed) {
            m_turns.turnArmed = true;
        } else {
            m_turns.turnArmed = false;
            // With no pages set, page 0 is not equal to -1 and gets past the last-page test above;
            // this check then prevents the turn.
            if (m_iPageCount > 1 && page < m_iPageCount - 1) {
                m_bPageChangedByScroll = true;
                scroll.turnTo = page + 1;
                scroll.direction = 0;
                scroll.offset = scrollStep();
            }
        }
    }
    qInfo() << "PDFSET--iChannelH:" << channelHeight << "--iSHight:" << sourceHeight << "--stepHeight:" << step
            << "--iCenterYOffset:" << scroll.offset;
    return scroll;
}

void DocumentPaging::keepScrollOffsetFor(const QString &fileTypeName)
{
    // The comparison is case-sensitive, so "pdf" resets the offset while "PDF" keeps it.
    if (fileTypeName != QLatin1String("Word") && fileTypeName != QLatin1String("Epub")
        && fileTypeName != QLatin1String("PDF"))
        resetScrollOffset();
}
