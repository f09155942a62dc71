#include "ChannelDocumentView.h"

#include "studiodesk/BridgeConnector.h"
#include "capture/CFileBase.h"
#include "capture/CPicType.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelImageParams.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelItemGeometry.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/DocumentPaging.h"

#include <QDebug>

#include <utility>

ChannelDocumentView::ChannelDocumentView(DocumentPaging &paging, PageTurn onPageTurn)
    : m_paging(paging)
    , m_onPageTurn(std::move(onPageTurn))
{
}

bool ChannelDocumentView::isDocument(int fileType, bool background)
{
    const QString name = BridgeConnector::getInstance()->getSourceTypeName(fileType);
    if (name == QLatin1String("Word") || name == QLatin1String("Epub") || name == QLatin1String("PDF"))
        return true;
    return name == QLatin1String("Image") && !background;
}

bool ChannelDocumentView::isPicture(int fileType)
{
    return BridgeConnector::getInstance()->getSourceTypeName(fileType) == QLatin1String("Image");
}

QSize ChannelDocumentView::askFirstPageSize(const QString &sourceId) const
{
    QSize firstPage = m_paging.firstPageSize();
    emit BridgeConnector::getInstance()->signalGetMultiPageDocBaseSize(sourceId, firstPage.rwidth(),
                                                                      firstPage.rheight());
    return firstPage;
}

void ChannelDocumentView::show(const Channel &channel, int clipMode, int centerYOffset, bool force,
                               ChannelImageParams &params, const ChannelFilterGateway &filters)
{
    QSize firstPage = askFirstPageSize(channel.sourceId);
    if (channel.source)
        firstPage = channel.source->getImgRect().size();
    m_paging.setFirstPageSize(firstPage);
    const bool picture = isPicture(channel.fileType);
    _filter6_param copy = params.documentRecord(firstPage, picture, clipMode, channel.view.size(), channel.output);

    int offset = resolveOffset(channel, centerYOffset);
    bool longPage = false;
    if (clipMode != 1) {
        longPage = false;
    } else if (force) {
        longPage = true;
    } else if (measureLongPage(channel.sourceSize, params.rotation())
               && channel.itemRect.height() < int(channel.itemRect.width() * m_paging.pageAspectRatio())) {
        longPage = true;
    } else {
        copy.isClip = 0;
        offset = 0;
    }
    m_paging.setScroll(offset, longPage);
    copy.centerYOffset = offset / 100.0;
    qInfo() << "ZZZZ---tmpFilterSet.centerYOffset:" << copy.centerYOffset;
    params.sendByRule(copy, channel.mirrorCamera, filters);
}

int ChannelDocumentView::resolveOffset(const Channel &channel, int offset)
{
    const int sourceHeight = channel.source ? channel.source->getImgRect().height() : 0;
    const QSize natural = channel.sourceSize;
    const int channelHeight = ChannelItemGeometry::fitSizeKeepingAspect(channel.view.width(), channel.view.height(),
                                                                        natural.width(), natural.height())
                                  .height();
    const DocumentPaging::Scroll scroll =
        m_paging.scrollTo(offset, isPicture(channel.fileType), sourceHeight, channelHeight);
    loadAdjacentPage(channel.source, scroll.neighbourPage);
    if (scroll.turnTo >= 0 && m_onPageTurn)
        m_onPageTurn(scroll.turnTo, scroll.direction);
    return scroll.offset;
}

bool ChannelDocumentView::measureLongPage(const QSize &sourceSize, int rotation)
{
    const QSize firstPage = m_paging.firstPageSize();
    qInfo() << "AAAAA--getShowSourceWidthAndHeightRatio:m_iSourceRealHeight--" << sourceSize.height()
            << "-m_iSourceRealWidth-" << sourceSize.width() << "-m_iFirstPdfPageWidth-" << firstPage.width()
            << "-m_iFirstPdfPageHeight-" << firstPage.height();
    return m_paging.measureLongPage(rotation);
}

int ChannelDocumentView::transitionClip(const Channel &channel, int rotation)
{
    QSize firstPage = askFirstPageSize(channel.sourceId);
    if (firstPage.width() == 0 || firstPage.height() == 0)
        firstPage = channel.sourceSize;
    m_paging.setFirstPageSize(firstPage);
    if (!measureLongPage(channel.sourceSize, rotation))
        return 0;
    return channel.view.height() < int(channel.view.width() * m_paging.pageAspectRatio()) ? 2 : 4;
}

void ChannelDocumentView::loadAdjacentPage(const QSharedPointer<CFileBase> &source, const QString &path)
{
    if (path.isEmpty() || !source)
        return;
    if (auto *page = qobject_cast<CPicType *>(source.data()))
        page->loadPdfNextPage(path);
    const QSize firstPage = m_paging.firstPageSize();
    source->sendPdfNextPage(firstPage.width(), firstPage.height());
}
