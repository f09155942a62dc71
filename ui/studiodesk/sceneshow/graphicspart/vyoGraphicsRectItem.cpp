#include "vyoGraphicsRectItem.h"

#include "CFileBase.h"
#include "SourceType.h"

#include <QMutexLocker>

vyoGraphicsRectItem::vyoGraphicsRectItem(const QRectF &rect, QGraphicsItem *parent)
    : QGraphicsItem(parent)
    , m_itemRect(rect)
{
}

vyoGraphicsRectItem::~vyoGraphicsRectItem() = default;

int vyoGraphicsRectItem::type() const
{
    return Type;
}

QRectF vyoGraphicsRectItem::boundingRect() const
{
    return m_itemRect;
}

void vyoGraphicsRectItem::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *)
{
}

int vyoGraphicsRectItem::getChannelOrder() const
{
    return m_iChannelIndex;
}

void vyoGraphicsRectItem::setChannelOrder(int index)
{
    m_iChannelIndex = index;
}

QString vyoGraphicsRectItem::getChannelID() const
{
    return m_strChannelID;
}

void vyoGraphicsRectItem::setChannelID(const QString &channelId)
{
    m_strChannelID = channelId;
}

int vyoGraphicsRectItem::getChannelFilterID() const
{
    return m_iChannelFilterID;
}

void vyoGraphicsRectItem::setChannelFilterID(int channelFilterId)
{
    m_iChannelFilterID = channelFilterId;
}

int vyoGraphicsRectItem::getChannelType() const
{
    return m_iChannelType;
}

void vyoGraphicsRectItem::setChannelType(int channelType)
{
    m_iChannelType = channelType;
}

bool vyoGraphicsRectItem::isSourceLoaded() const
{
    return m_bSourceLoaded;
}

void vyoGraphicsRectItem::setSourceLoaded(bool loaded)
{
    m_bSourceLoaded = loaded;
}

QSharedPointer<CFileBase> vyoGraphicsRectItem::currentSource() const
{
    QMutexLocker lock(&m_sourceMutex);
    return m_ptrFileBase;
}

void vyoGraphicsRectItem::startSourceCapture()
{
    m_bCaptureStopped = false;
    const QSharedPointer<CFileBase> source = currentSource();
    if (!source)
        return;
    const bool camera = m_iSourceType == SourceType::LocalCamera || m_iSourceType == SourceType::NetworkCamera;
    if (camera && !isVisible())
        return;
    source->startCapture();
}

void vyoGraphicsRectItem::stopSourceCapture(bool release)
{
    m_bCaptureStopped = true;
    QSharedPointer<CFileBase> source = currentSource();
    if (!source)
        return;
    source->stopCapture();
    if (!release)
        return;
    QMutexLocker lock(&m_sourceMutex);
    m_ptrFileBase.reset();
}

bool vyoGraphicsRectItem::isCaptureStopped() const
{
    return m_bCaptureStopped;
}

void vyoGraphicsRectItem::stopMediaWhenSwitchScene(bool)
{
}

void vyoGraphicsRectItem::sendSingleImage()
{
    if (const QSharedPointer<CFileBase> source = currentSource())
        source->sendSingleImage();
}
