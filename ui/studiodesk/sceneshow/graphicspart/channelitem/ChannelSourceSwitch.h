#pragma once

#include "ChannelSourceActivation.h"

#include <QObject>
#include <QRect>
#include <QSharedPointer>

#include <vector>

class CFileBase;
class ChannelSourceSlot;
class DocumentPaging;
class QThread;
class manageAnimateThread;
struct ChannelItemState;

// How a channel goes from one source to the next. It picks the road of a
// switch, opens a transition's incoming source so that only what must run
// during the transition runs at once (a camera's capture, the watchers) and
// keeps the rest of the opening, in order, for the transition's end, when
// the incoming source becomes current. It owns the transition's clock, the
// animation thread. It reads the channel's state and sources; the channel
// carries out what it answers. Main thread.
class ChannelSourceSwitch : public QObject
{
    Q_OBJECT

public:
    using Step = ChannelSourceActivation::Step;
    using Opening = ChannelSourceActivation::Opening;

    enum class Route {
        // An empty channel opens its first source at once.
        OpenFirst,
        Transition,
        // A camera replaces a camera at once, the old one let go first.
        ReopenCamera,
        Restore,
    };

    ChannelSourceSwitch(const ChannelItemState &state, const ChannelSourceSlot &sources, const DocumentPaging &paging);
    ~ChannelSourceSwitch() override;

    // A picture on a scrolled document page takes the place at once.
    Route routeOf(int group) const;
    // The incoming source of a transition to the group, with the steps to
    // carry out now; the opening's other steps wait for takeLaterSteps.
    Opening openIncoming(int group);
    // The steps that waited, once; none wait afterwards.
    std::vector<Step> takeLaterSteps();
    // What the incoming source's opening found, for the channel to take over
    // at the end.
    bool isIncomingCameraMissing() const { return m_bIncomingCameraMissing; }
    bool isIncomingSharedWindowLost() const { return m_bIncomingSharedWindowLost; }

    // The outgoing source draws each step with the incoming one: false when
    // the engine has no such merge (the transition goes on all the same).
    bool pair(CFileBase *outgoing, CFileBase *incoming) const;
    // Starts the clock over the duration; the source receives the steps.
    void animate(int duration, const QSharedPointer<CFileBase> &source);
    void setAnimateRect(const QRect &rect);
    // Cuts a running transition short; cutShort follows.
    void stopAnimation();
    // A run of the clock still stepping the pair ends first.
    void waitForStep();
    // Ends the clock and its thread; nothing is reported afterwards.
    void endAnimation();
    QThread *animationThread() const;

signals:
    // The transition reached its end, with its last step drawn.
    void finished();
    // The transition was cut short.
    void cutShort();

private:
    const ChannelItemState &m_state;
    const ChannelSourceSlot &m_sources;
    const DocumentPaging &m_paging;
    manageAnimateThread *m_pAnimateThread = nullptr;
    std::vector<Step> m_laterSteps;
    bool m_bIncomingCameraMissing = false;
    bool m_bIncomingSharedWindowLost = false;
};
