/*
 * Turns key, wheel and step input into slide turns, a scroll within a long page or a request for
 * another page. Each action takes a fresh snapshot of the channel through channel() and branches
 * on it: a slide show drives its slide source directly, while a document asks m_paging what the
 * input means. Scrolls are redrawn through m_look, whereas a page change is only signalled and
 * leaves the loading to the receiver.
 */
#include "ChannelPageTurn.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelDocumentView.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelItemState.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelPictureLook.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelSourceSlot.h"
#include "capture/CPptType.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/CurrentSceneAutoRecordFlag.h"

#include <QDebug>

ChannelPageTurn::ChannelPageTurn(DocumentPaging &paging, const ChannelItemState &state,
                                 const ChannelSourceSlot &sources, ChannelPictureLook &look)
    : m_paging(paging)
    , m_state(state)
    , m_sources(sources)
    , m_look(look)
{
}

void ChannelPageTurn::show(const Scroll &scroll)
{
    // An unwanted scroll is the default value of Scroll, so callers can pass on the result of
    // scrolled() without testing it.
    if (scroll.wanted)
        m_look.showDocument(1, scroll.offset, true);
}

ChannelPageTurn::Channel ChannelPageTurn::channel() const
{
    Channel channel;
    channel.ids = m_state.ids();
    channel.fileType = m_state.fileType;
    channel.slideShow = m_state.slideShowSource;
    channel.document = ChannelDocumentView::isDocument(m_state.fileType, m_state.isBackground());
    channel.active = m_state.active;
    channel.switching = m_state.switchAnimationRunning;
    // Null when the current source is not a slide source, even if slideShow is set, so each user
    // of slides tests it.
    channel.slides = qobject_cast<CPptType *>(m_sources.current().data());
    return channel;
}

void ChannelPageTurn::key(DocumentPaging::PageKey key, const QString &slideSourceId, bool logged)
{
    using Key = DocumentPaging::PageKey;
    const Channel channel = this->channel();
    const bool vertical = key == Key::Up || key == Key::Down;
    if (logged)
        qInfo() << "CCCCCCC===response channel :" << channel.slideShow;
    // Up and Down go through stepSlideShow() with its id and refusal checks; Left and Right turn
    // the slide directly. No document paging or signal follows for a slide show.
    if (channel.slideShow) {
        if (vertical)
            stepSlideShow(slideSourceId, key == Key::Down);
        else if (channel.slides)
            key == Key::Left ? channel.slides->turntoPre() : channel.slides->turntoNext();
        return;
    }
    const QString typeName = BridgeConnector::getInstance()->getSourceTypeName(channel.fileType);
    if (logged)
        qInfo() << "CCCCCCC===response channel source type:" << typeName;
    const DocumentPaging::KeyTurn turn = m_paging.keyTurn(key, channel.document);
    // A long page uses up the key by scrolling; only when there is nothing to scroll does the key
    // ask for another page.
    if (turn.scroll) {
        show({true, turn.offset});
        return;
    }
    if (turn.page < 0)
        return;
    // The offset belongs to the page being left, so it is cleared before the receiver of
    // pageTurned can show the new one.
    m_paging.resetScrollOffset();
    if (vertical)
        m_paging.markPageTurnedByKey();
    emit pageTurned(channel.ids.channelId, channel.ids.sourceId, turn.page, turn.direction);
    emit operated(channel.ids.channelId, typeName, turn.operate);
}

void ChannelPageTurn::wheel(int delta, bool force)
{
    if (!m_state.active && !force)
        return;
    const int direction = m_paging.turnDirection(delta);
    if (direction == 0)
        return;
    // A positive direction moves back: a long page scrolls up (-1) and a slide show goes to the
    // previous slide. A negative one scrolls down or goes forward.
    if (!m_state.slideShowSource)
        show(scrolled(force, direction > 0 ? -1 : 1));
    else
        turnSlide(direction < 0);
}

void ChannelPageTurn::scroll(bool force, int sign)
{
    show(scrolled(force, sign));
}

ChannelPageTurn::Scroll ChannelPageTurn::scrolled(bool force, int sign) const
{
    const Channel channel = this->channel();
    if ((!channel.active && !force) || !channel.document || !m_paging.isLongPageScrolling())
        return {};
    // With an offset of 200 and a step of 50, sign -1 gives 150 and sign 1 gives 250. No limit is
    // applied at this point.
    return {true, m_paging.scrollOffset() + sign * m_paging.scrollStep()};
}

// The ids come first: one request leaves one refusal, from the item it names.
void ChannelPageTurn::stepSlideShow(const QString &sourceId, bool forward) const
{
    const Channel channel = this->channel();
    if (!channel.slideShow || sourceId.isEmpty() || sourceId != channel.ids.sourceId)
        return;
    // The slide source is tested before the refusal is asked for, so a step that could not turn
    // anything leaves no refusal.
    if (!channel.slides
        || rejectManualChannelAction(channel.ids.sceneId, channel.ids.channelId, channel.ids.sourceId,
                                     forward ? QStringLiteral("page-next") : QStringLiteral("page-previous")))
        return;
    if (forward)
        channel.slides->turntoNext();
    else
        channel.slides->turntoPre();
}

void ChannelPageTurn::turnSlide(bool forward)
{
    const Channel channel = this->channel();
    if (!channel.slides)
        return;
    // The name is fetched before the turn, and the operation is reported only when a slide source
    // was there to turn.
    const QString typeName = BridgeConnector::getInstance()->getSourceTypeName(channel.fileType);
    if (forward)
        channel.slides->turntoNext();
    else
        channel.slides->turntoPre();
    emit operated(channel.ids.channelId, typeName,
                  forward ? QStringLiteral("preview_nextpage") : QStringLiteral("preview_lastpage"));
}

bool ChannelPageTurn::nextStepIsPlayback() const
{
    const Channel channel = this->channel();
    if (channel.switching)
        return false;
    // Asking has a side effect: for a slide show this call itself turns to the next slide and
    // answers false, so the caller has nothing left to do. It should therefore be called once per
    // key press.
    if (channel.slideShow) {
        if (channel.slides)
            channel.slides->turntoNext();
        return false;
    }
    return m_state.isMediaKind();
}
