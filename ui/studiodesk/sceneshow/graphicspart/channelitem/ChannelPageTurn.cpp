#include "ChannelPageTurn.h"

#include "BridgeConnector.h"
#include "capture/CPptType.h"
#include "CurrentSceneAutoRecordFlag.h"

#include <QDebug>

ChannelPageTurn::ChannelPageTurn(DocumentPaging &paging)
    : m_paging(paging)
{
}

ChannelPageTurn::Scroll ChannelPageTurn::key(const Channel &channel, DocumentPaging::PageKey key,
                                             const QString &slideSourceId, bool logged)
{
    using Key = DocumentPaging::PageKey;
    const bool vertical = key == Key::Up || key == Key::Down;
    if (logged)
        qInfo() << "CCCCCCC===response channel :" << channel.slideShow;
    if (channel.slideShow) {
        if (vertical)
            stepSlideShow(channel, slideSourceId, key == Key::Down);
        else if (channel.slides)
            key == Key::Left ? channel.slides->turntoPre() : channel.slides->turntoNext();
        return {};
    }
    const QString typeName = BridgeConnector::getInstance()->getSourceTypeName(channel.fileType);
    if (logged)
        qInfo() << "CCCCCCC===response channel source type:" << typeName;
    const DocumentPaging::KeyTurn turn = m_paging.keyTurn(key, channel.document);
    if (turn.scroll)
        return {true, turn.offset};
    if (turn.page < 0)
        return {};
    m_paging.resetScrollOffset();
    if (vertical)
        m_paging.markPageTurnedByKey();
    emit pageTurned(channel.ids.channelId, channel.ids.sourceId, turn.page, turn.direction);
    emit operated(channel.ids.channelId, typeName, turn.operate);
    return {};
}

ChannelPageTurn::Scroll ChannelPageTurn::wheel(const Channel &channel, int delta, bool force)
{
    if (!channel.active && !force)
        return {};
    const int direction = m_paging.turnDirection(delta);
    if (direction == 0)
        return {};
    if (!channel.slideShow)
        return scroll(channel, force, direction > 0 ? -1 : 1);
    turnSlide(channel, direction < 0);
    return {};
}

ChannelPageTurn::Scroll ChannelPageTurn::scroll(const Channel &channel, bool force, int sign) const
{
    if ((!channel.active && !force) || !channel.document || !m_paging.isLongPageScrolling())
        return {};
    return {true, m_paging.scrollOffset() + sign * m_paging.scrollStep()};
}

// The ids come first: one request leaves one refusal, from the item it names.
void ChannelPageTurn::stepSlideShow(const Channel &channel, const QString &sourceId, bool forward)
{
    if (!channel.slideShow || sourceId.isEmpty() || sourceId != channel.ids.sourceId)
        return;
    if (!channel.slides
        || rejectManualChannelAction(channel.ids.sceneId, channel.ids.channelId, channel.ids.sourceId,
                                     forward ? QStringLiteral("page-next") : QStringLiteral("page-previous")))
        return;
    if (forward)
        channel.slides->turntoNext();
    else
        channel.slides->turntoPre();
}

void ChannelPageTurn::turnSlide(const Channel &channel, bool forward)
{
    if (!channel.slides)
        return;
    const QString typeName = BridgeConnector::getInstance()->getSourceTypeName(channel.fileType);
    if (forward)
        channel.slides->turntoNext();
    else
        channel.slides->turntoPre();
    emit operated(channel.ids.channelId, typeName,
                  forward ? QStringLiteral("preview_nextpage") : QStringLiteral("preview_lastpage"));
}

bool ChannelPageTurn::nextStepIsPlayback(const Channel &channel, bool media)
{
    if (channel.switching)
        return false;
    if (channel.slideShow) {
        if (channel.slides)
            channel.slides->turntoNext();
        return false;
    }
    return media;
}
