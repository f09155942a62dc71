#pragma once

#include <QRect>
#include <QRectF>
#include <QSharedPointer>
#include <QSize>
#include <QString>

#include <functional>

class CFileBase;
class ChannelFilterGateway;
class ChannelImageParams;
class DocumentPaging;

// How a channel shows its document page: scrolled when the page is longer
// than the item is tall, whole otherwise, with the neighbouring page pictures
// and page turns that scrolling past either end brings. Main thread.
class ChannelDocumentView
{
public:
    // Hears of the page a scroll turns to and its direction, 1 back and 0 forward.
    using PageTurn = std::function<void(int page, int direction)>;

    // What showing a page reads of the channel.
    struct Channel
    {
        QSharedPointer<CFileBase> source;
        QString sourceId;
        int fileType = 0;
        QRect view;   // the item's area in output pixels
        QSize output;
        QRectF itemRect;
        QSize sourceSize;   // natural size of the source picture
        bool mirrorCamera = false;
    };

    ChannelDocumentView(DocumentPaging &paging, PageTurn onPageTurn);

    // Word, Epub and PDF pages, and pictures everywhere but on the background.
    static bool isDocument(int fileType, bool background);

    // With clip mode 1 the page shows scrolled when forced or when the item
    // is less tall than the page at the item's width; otherwise whole.
    void show(const Channel &channel, int clipMode, int centerYOffset, bool force, ChannelImageParams &params,
              const ChannelFilterGateway &filters);
    // Page aspect ratio and scroll step of a page longer than wide.
    bool measureLongPage(const QSize &sourceSize, int rotation);
    // The clip of a transition's frames: 2 for a long page cut to the item,
    // 4 for a long page shown whole, 0 otherwise.
    int transitionClip(const Channel &channel, int rotation);
    void loadAdjacentPage(const QSharedPointer<CFileBase> &source, const QString &path);

private:
    static bool isPicture(int fileType);
    // The first page's size as the document store knows it, else the fallback.
    QSize askFirstPageSize(const QString &sourceId) const;
    int resolveOffset(const Channel &channel, int offset);

    DocumentPaging &m_paging;
    PageTurn m_onPageTurn;
};
