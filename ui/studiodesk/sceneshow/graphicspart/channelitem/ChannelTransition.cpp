/*
 * Stands in as the host of an opening source and sorts its calls into those done at once and those
 * put off. The put-off calls are queued by later() and leave through takeAdoptionSteps(); the
 * caller has to run them, in order. Each step captures this and calls through m_channel, so both
 * objects must still exist when it runs. Beside the queue sits at most one waiting request, a
 * switch or a slide show.
 */
#include "ChannelTransition.h"

#include "capture/CFileBase.h"

#include <utility>

ChannelTransition::ChannelTransition(ChannelSourceActivation::Host &channel)
    : m_channel(channel)
{
}

QSharedPointer<CFileBase> ChannelTransition::takeBuilt()
{
    // The exchange leaves m_built null, so a second call returns null and this object no longer
    // shares ownership of the source.
    return std::exchange(m_built, {});
}

std::vector<std::function<void()>> ChannelTransition::takeAdoptionSteps()
{
    return std::exchange(m_adoptionSteps, {});
}

void ChannelTransition::waitForSwitch(int group)
{
    // Clearing first wipes what the other kind of request left, so the fields describe only the
    // request that m_waiting names.
    clearWaiting();
    m_waiting = Waiting::Switch;
    m_iGroup = group;
}

void ChannelTransition::waitForSlideShow(const QString &description, int page)
{
    clearWaiting();
    m_waiting = Waiting::SlideShow;
    m_strSlideShow = description;
    m_iPage = page;
}

void ChannelTransition::clearWaiting()
{
    m_waiting = Waiting::Nothing;
    m_iGroup = -1;
    m_strSlideShow.clear();
    m_iPage = 0;
}

ChannelSourceActivation::Channel ChannelTransition::activationChannel() const
{
    return m_channel.activationChannel();
}

// The outgoing source keeps running until the end; adopting the new one
// stops it then.
void ChannelTransition::installSource(const QSharedPointer<CFileBase> &source, bool)
{
    m_built = source;
}

void ChannelTransition::markSourceLoaded(bool loaded)
{
    later([this, loaded] { m_channel.markSourceLoaded(loaded); });
}

void ChannelTransition::takeSourceSize(const QSize &fallback, bool keepOnEmpty)
{
    // The size is captured by value, since the caller's reference may be gone by the time the step
    // runs.
    later([this, fallback, keepOnEmpty] { m_channel.takeSourceSize(fallback, keepOnEmpty); });
}

// The incoming camera already streams into the transition.
void ChannelTransition::resumeCapture()
{
    // Needs installSource() to have come first; with no source held, the call does nothing.
    if (m_built)
        m_built->startCapture();
}

void ChannelTransition::pauseCapture()
{
    later([this] { m_channel.pauseCapture(); });
}

void ChannelTransition::refreshPicture()
{
    later([this] { m_channel.refreshPicture(); });
}

void ChannelTransition::applyCameraLook()
{
    later([this] { m_channel.applyCameraLook(); });
}

void ChannelTransition::clipPicture()
{
    later([this] { m_channel.clipPicture(); });
}

void ChannelTransition::showDocumentFromTop()
{
    later([this] { m_channel.showDocumentFromTop(); });
}

void ChannelTransition::fillBackground()
{
    later([this] { m_channel.fillBackground(); });
}

void ChannelTransition::fillWholeCanvas(bool announce)
{
    later([this, announce] { m_channel.fillWholeCanvas(announce); });
}

void ChannelTransition::watchForMissingCamera()
{
    later([this] { m_channel.watchForMissingCamera(); });
}

// A video or audio reached through a transition starts playing at its end.
void ChannelTransition::startMedia(CMediaType *media)
{
    // The step keeps a bare pointer and no ownership, so the media object has to live until the
    // step has run.
    later([this, media] { m_channel.startMedia(media); });
}
