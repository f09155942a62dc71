#include "ChannelSourceSwitch.h"

#include "ChannelItemState.h"
#include "ChannelSourceSlot.h"
#include "DocumentPaging.h"
#include "capture/CFileBase.h"
#include "sceneshow/graphicspart/ChannelSourceFactory.h"
#include "sceneshow/graphicspart/manageAnimateThread.h"

#include <QDebug>

#include <utility>

namespace {

// What an incoming source's opening does at once; the rest waits for the
// transition's end, when the source is current.
bool runsAtOnce(ChannelSourceActivation::Step step)
{
    using Step = ChannelSourceActivation::Step;
    switch (step) {
    case Step::ThumbnailsOff:
    case Step::ThumbnailsOn:
    case Step::Open:
    case Step::StartCapture:
    case Step::JoinMirror:
    case Step::WatchCamera:
    case Step::WatchMedia:
    case Step::WatchDesktopShare:
    case Step::ReportDuration:
        return true;
    default:
        return false;
    }
}

} // namespace

ChannelSourceSwitch::ChannelSourceSwitch(const ChannelItemState &state, const ChannelSourceSlot &sources,
                                         const DocumentPaging &paging)
    : m_state(state)
    , m_sources(sources)
    , m_paging(paging)
    , m_pAnimateThread(new manageAnimateThread)
{
    connect(m_pAnimateThread, &manageAnimateThread::threadFinished, this, &ChannelSourceSwitch::finished);
    connect(m_pAnimateThread, &manageAnimateThread::sig_ForceStopAnimationFinished, this,
            &ChannelSourceSwitch::cutShort);
}

ChannelSourceSwitch::~ChannelSourceSwitch()
{
    endAnimation();
}

ChannelSourceSwitch::Route ChannelSourceSwitch::routeOf(int group) const
{
    if (!m_sources.current())
        return Route::OpenFirst;
    const bool picture =
        group == ChannelSourceFactory::PictureOrDocument || group == ChannelSourceFactory::AnimatedPicture;
    if (m_state.hasTransition() && (!picture || m_paging.scrollOffset() == 0))
        return Route::Transition;
    return group == ChannelSourceFactory::Camera ? Route::ReopenCamera : Route::Restore;
}

// The incoming source stays aside and the outgoing one keeps running until
// the end, so nothing installs or stops a source now; the channel's own
// capture start becomes the incoming camera's, which streams into the
// transition already. Each opening finds anew whether its camera is missing
// or its window lost.
ChannelSourceSwitch::Opening ChannelSourceSwitch::openIncoming(int group)
{
    const bool camera = group == ChannelSourceFactory::Camera;
    m_bIncomingCameraMissing = false;
    m_bIncomingSharedWindowLost = false;
    Opening opening = camera ? ChannelSourceActivation::openCamera(ChannelSourceActivation::Path::FirstSource, m_state)
                             : ChannelSourceActivation::open(group, ChannelSourceActivation::Path::Restore, m_state);
    std::vector<Step> now;
    for (Step step : opening.steps) {
        switch (step) {
        case Step::CameraMissing:
            m_bIncomingCameraMissing = true;
            break;
        case Step::SharedWindowFound:
        case Step::SharedWindowLost:
            m_bIncomingSharedWindowLost = step == Step::SharedWindowLost;
            break;
        case Step::Install:
        case Step::InstallStoppingPrevious:
        case Step::StopCurrent:
            break;
        case Step::ResumeCapture:
            now.push_back(Step::StartCapture);
            break;
        default:
            if (runsAtOnce(step))
                now.push_back(step);
            else
                m_laterSteps.push_back(step);
        }
    }
    opening.steps = std::move(now);
    return opening;
}

std::vector<ChannelSourceSwitch::Step> ChannelSourceSwitch::takeLaterSteps()
{
    return std::exchange(m_laterSteps, {});
}

bool ChannelSourceSwitch::pair(CFileBase *outgoing, CFileBase *incoming) const
{
    outgoing->to(incoming);
    outgoing->setMoveDirection(m_state.moveDirection);
    return outgoing->setAnimation(MergeType(m_state.animationType));
}

void ChannelSourceSwitch::animate(int duration, const QSharedPointer<CFileBase> &source)
{
    if (m_pAnimateThread)
        m_pAnimateThread->startAnimate(duration, source);
}

void ChannelSourceSwitch::setAnimateRect(const QRect &rect)
{
    m_pAnimateThread->setAnimateRect(rect);
}

void ChannelSourceSwitch::stopAnimation()
{
    if (m_pAnimateThread)
        m_pAnimateThread->slot_forceStopAnimation();
}

void ChannelSourceSwitch::waitForStep()
{
    m_pAnimateThread->wait();
}

void ChannelSourceSwitch::endAnimation()
{
    delete std::exchange(m_pAnimateThread, nullptr);
}

QThread *ChannelSourceSwitch::animationThread() const
{
    return m_pAnimateThread;
}
