/*
 * Runs one automatic recording as a state machine: for each segment it has the areas applied,
 * media reset and started, the segment timed and the media that do not carry on stopped, then it
 * asks for the recording to be finished. Work goes out as request signals and comes back through
 * the callbacks, which act only when their token and the present state fit. The bookkeeping shared
 * by all steps is m_media, the token and a deadline that processTime turns into a failure. A
 * receiver of a signal may cancel, restart or delete the controller, so the code checks itself,
 * the token and the state after emitting and stops if they moved. A new run starts only from Idle,
 * Failed or Cancelled.
 */
#include "CurrentSceneAutoRecordController.h"

#include "studiodesk/storyboard/CurrentSceneAutoRecordScriptCheck.h"
#include "studiodesk/storyboard/CurrentSceneAutoRecordTrace.h"

#include <QMetaEnum>
#include <QPointer>

#include <algorithm>

namespace {

// A hidden area counts as showing the empty source, whatever source id its state still holds. The
// answer for a hidden area must therefore carry an empty source id to match its pending key, and a
// medium whose area is hidden in the next segment is not taken as continuing.
QString visibleSource(const CurrentSceneRuntimeChannelState &state)
{
    return state.visible ? state.sourceId : QString();
}

} // namespace

// A clock passed in is used but not owned, so it must outlive the controller. It also leaves the
// tick timer off: whoever moves that clock has to call processTime, or no segment ends and no
// deadline expires.
CurrentSceneAutoRecordController::CurrentSceneAutoRecordController(CurrentSceneAutoRecordClock *clock,
                                                                   QObject *parent)
    : QObject(parent)
    , m_clock(clock ? clock : &m_monotonicClock)
{
    // Registered by name so that these types can also travel through queued connections.
    qRegisterMetaType<State>("CurrentSceneAutoRecordController::State");
    qRegisterMetaType<CurrentSceneAutoRecordToken>("CurrentSceneAutoRecordToken");
    qRegisterMetaType<CurrentSceneRuntimeNarration>("CurrentSceneRuntimeNarration");
    // Made before any receiver connects: the line comes before the request arrives.
    connect(this, &CurrentSceneAutoRecordController::requestResetMedia, this,
            [this](const CurrentSceneAutoRecordToken &t, const QString &s, const QString &c, const QString &o) {
                traceMediaCommand(QStringLiteral("reset"), t, s, c, o);
            });
    connect(this, &CurrentSceneAutoRecordController::requestPlayMedia, this,
            [this](const CurrentSceneAutoRecordToken &t, const QString &s, const QString &c, const QString &o) {
                traceMediaCommand(QStringLiteral("play"), t, s, c, o);
            });
    connect(this, &CurrentSceneAutoRecordController::requestStopMedia, this,
            [this](const CurrentSceneAutoRecordToken &t, const QString &s, const QString &c, const QString &o) {
                traceMediaCommand(QStringLiteral("stop"), t, s, c, o);
            });
    connect(this, &CurrentSceneAutoRecordController::requestCancelMediaSession, this,
            [this](const CurrentSceneAutoRecordToken &t, const QString &s, const QString &c, const QString &o) {
                traceMediaCommand(QStringLiteral("cancel"), t, s, c, o);
            });
    // Segment ends and deadlines are noticed on a tick, so they come up to about 20 ms late: a
    // segment of 5000 ms may end at 5015.
    m_tickTimer.setInterval(20);
    connect(&m_tickTimer, &QTimer::timeout, this, &CurrentSceneAutoRecordController::processTime);
    if (!clock)
        m_tickTimer.start();
}

CurrentSceneAutoRecordController::~CurrentSceneAutoRecordController() = default;

// valueToKey gives null for a number that is not a value of the enum, hence the fallback.
QString CurrentSceneAutoRecordController::stateName(State state)
{
    const char *name = QMetaEnum::fromType<State>().valueToKey(int(state));
    return name ? QString::fromLatin1(name) : QStringLiteral("Unknown");
}

// Zero outside RecordingSegment, so neither the wait for media to start nor the wait for their
// natural end counts as segment time.
qint64 CurrentSceneAutoRecordController::segmentElapsedMs() const
{
    return m_state == RecordingSegment ? std::max<qint64>(0, m_clock->nowMs() - m_segmentStartedAtMs) : 0;
}

// Sorts the failure code into playback, loading or anything else, and puts the segment in front,
// counted from 1: "media-reset-timeout" at m_segmentIndex 1 gives "Segment 2: Loading the material
// timed out. Please try again." With the index still at -1, as when validation fails, there is no
// prefix.
QString CurrentSceneAutoRecordController::userMessageForCode(const QString &code) const
{
    static const QSet<QString> playback{QStringLiteral("media-open-failed"), QStringLiteral("media-read-failed"),
                                        QStringLiteral("media-decode-failed"), QStringLiteral("media-load-failed"),
                                        QStringLiteral("player-error")};
    static const QSet<QString> loading{QStringLiteral("media-reset-timeout"), QStringLiteral("media-stopped-timeout"),
                                       QStringLiteral("media-started-timeout"), QStringLiteral("content-ready-timeout")};
    QString text;
    if (playback.contains(code))
        text = tr("Unable to play the material. Please check it or choose another one.");
    else if (loading.contains(code))
        text = tr("Loading the material timed out. Please try again.");
    else
        text = tr("Automatic recording failed. Please try again.");
    return m_segmentIndex >= 0 ? tr("Segment %1: %2").arg(m_segmentIndex + 1).arg(text) : text;
}

// The states without a run. Only from these may start go ahead, while fail, cancel and the
// callbacks do nothing in them but leave a trace at most.
bool CurrentSceneAutoRecordController::isResting() const
{
    return m_state == Idle || m_state == Failed || m_state == Cancelled;
}

// --- starting, failing, cancelling ------------------------------------------

bool CurrentSceneAutoRecordController::start(const CurrentSceneStoryboardScript &script, const QString &runId,
                                             int documentPageBufferMs)
{
    if (!isResting()) {
        CurrentSceneAutoRecordTrace::warning(QStringLiteral("start-rejected"), CurrentSceneAutoRecordTraceContext(),
                                             {{QStringLiteral("reason"), QStringLiteral("state-not-terminal")}});
        return false;
    }
    // Raised for each run, so tokens of an earlier run stop matching even when the same run id is
    // used again. The checks after each emitted signal also rely on it to notice a restart.
    ++m_generation;
    // A value out of range is replaced by the default, not clamped: 0 and 3000 are kept, while -1
    // and 3001 both become 200.
    m_documentPageBufferMs = documentPageBufferMs >= 0 && documentPageBufferMs <= 3000 ? documentPageBufferMs : 200;
    m_script = script;
    m_runId = runId;
    m_failureMessage.clear();
    m_segmentIndex = -1;
    m_token = {runId, m_generation, -1};
    m_recordingStarted = false;
    m_finishRequested = false;
    m_media.records.clear();
    m_media.narrationAssetId.clear();
    // False means that a receiver of stateChanged has already ended, replaced or deleted this run,
    // so nothing more may be touched.
    if (!transitionTo(ValidatingScript))
        return false;
    const QString failure = CurrentSceneAutoRecordScriptCheck::validateScript(m_script, m_runId);
    if (!failure.isEmpty()) {
        // The caller gets both: beforeRecordingFailed is emitted from within this call, then start
        // returns false.
        fail(failure, QString(), QString());
        return false;
    }
    m_segmentIndex = 0;
    m_token.segmentIndex = 0;
    if (!transitionTo(PreparingInitialSegment))
        return false;
    // start answers true once the script is valid and the first segment is entered. What receivers
    // do during this call does not change the answer, so the run may already be over when the
    // caller sees it.
    applySegmentState();
    return true;
}

// Ends an active run in a fixed order: commit Failed, plan the release, clear the bookkeeping,
// cancel the sessions, announce the state, and last emit the one failure signal that fits. A
// second failure raised on the way finds a resting state and returns at once, so the first code is
// the one reported.
void CurrentSceneAutoRecordController::fail(const QString &code, const QString &channelId, const QString &sourceId)
{
    if (isResting())
        return;
    m_failureMessage = userMessageForCode(code);
    CurrentSceneAutoRecordTraceContext context = runContext();
    context.channelId = channelId;
    context.sourceId = sourceId;
    const CurrentSceneRuntimeSegment *segment = currentSegment();
    // Deadlines name no source, so the area is looked up in the set the expired wait was for. This
    // affects the trace line only; the failure signals carry just the code.
    if (sourceId.isEmpty() && segment) {
        // The first visible content area still waited for takes the blame.
        const QSet<QString> *pending = code == QLatin1String("content-ready-timeout") ? &m_media.pendingChannelStates
            : code == QLatin1String("media-reset-timeout")                            ? &m_media.pendingResets
            : code == QLatin1String("media-started-timeout")                          ? &m_media.pendingStarts
            : code == QLatin1String("media-stopped-timeout")                          ? &m_media.pendingStops
                                                                                      : nullptr;
        // Walks the segment's list rather than the pending set, because a QSet has no dependable
        // order. With areas A (hidden), B and C, and both B and C pending, B is named.
        for (const CurrentSceneRuntimeChannelState &state : segment->channelStates) {
            const QString key = CurrentSceneRunMedia::key(state.channelId, state.sourceId);
            if (pending && state.visible && pending->contains(key)) {
                context.channelId = state.channelId;
                context.sourceId = state.sourceId;
                break;
            }
        }
    }
    CurrentSceneAutoRecordTrace::warning(QStringLiteral("controller-failed"), context,
                                         {{QStringLiteral("reason"), code},
                                          {QStringLiteral("recordingStarted"), m_recordingStarted}});
    const bool recordingStarted = m_recordingStarted;
    // Committed before the release but not yet announced: answers that come straight back from the
    // cancel requests are then ignored as terminal, and receivers of stateChanged hear of the
    // failure after the sessions were let go.
    const CurrentSceneStateChange change = commitState(Failed);
    // Has to come before resetRunBookkeeping, which clears the m_media that the plan is made from.
    const CurrentSceneRunReleasePlan plan = buildReleasePlan();
    resetRunBookkeeping();
    // Either call returns false when a receiver deleted the controller or started another run. The
    // old run then stays silent, as its failure signal would look like one about the new run.
    if (!releaseMediaSessions(plan) || !publishTerminalChange(change))
        return;
    if (recordingStarted)
        emit afterRecordingFailed(code);
    else
        emit beforeRecordingFailed(code);
}

// Takes the same order as fail, for the same reasons, but ends in Cancelled with a reason instead
// of a failure message. An empty reason becomes "user-cancelled", and the flag tells receivers
// whether a recording had begun by then.
void CurrentSceneAutoRecordController::cancel(const QString &reason)
{
    if (isResting()) {
        traceCallbackRejected(QStringLiteral("cancel-ignored"), m_token, QStringLiteral("state-not-active"));
        return;
    }
    const QString why = reason.isEmpty() ? QStringLiteral("user-cancelled") : reason;
    CurrentSceneAutoRecordTrace::info(QStringLiteral("controller-cancelled"), runContext(),
                                      {{QStringLiteral("reason"), why},
                                       {QStringLiteral("recordingStarted"), m_recordingStarted}});
    const bool recordingStarted = m_recordingStarted;
    const CurrentSceneStateChange change = commitState(Cancelled);
    const CurrentSceneRunReleasePlan plan = buildReleasePlan();
    resetRunBookkeeping();
    if (releaseMediaSessions(plan) && publishTerminalChange(change))
        emit cancelled(recordingStarted, why);
}

void CurrentSceneAutoRecordController::resetRunBookkeeping()
{
    clearDeadline();
    m_media.clear();
}

CurrentSceneRunReleasePlan CurrentSceneAutoRecordController::buildReleasePlan() const
{
    return m_media.releasePlan(currentSegment(), m_token, m_script.sceneId);
}

// Asks for each planned session to be cancelled, then for the narration to stop. Returns false if
// a receiver deleted the controller or began a new run meanwhile. The plan is a local of the
// caller, so it stays valid even when the controller does not.
bool CurrentSceneAutoRecordController::releaseMediaSessions(const CurrentSceneRunReleasePlan &plan)
{
    const QPointer<CurrentSceneAutoRecordController> self(this);
    const CurrentSceneAutoRecordToken token = m_token;
    for (const CurrentSceneMediaSessionRelease &release : plan.sessions) {
        emit requestCancelMediaSession(release.token, release.sceneId, release.channelId, release.sourceId);
        // The pointer is tested first, so m_token is not read from a deleted controller. The token
        // is enough to notice a new run, because start changes its generation.
        if (!self || m_token != token)
            return false;
    }
    if (!plan.narrationAssetId.isEmpty())
        emit requestStopNarration(plan.narrationToken, plan.narrationAssetId);
    return self && m_token == token;
}

// Turns a span into a point on m_clock: 3000 ms armed at 12000 expire at 15000.
void CurrentSceneAutoRecordController::armDeadline(CurrentSceneAutoRecordDeadline::Kind kind, qint64 ms)
{
    m_deadline.arm(kind, m_clock->nowMs() + ms);
}

// Runs on each tick, in all states. A segment started at 1000 with a duration of 5000 ms ends on
// the first call at 6000 or later; otherwise a passed deadline fails the run with its code.
void CurrentSceneAutoRecordController::processTime()
{
    const CurrentSceneRuntimeSegment *segment = currentSegment();
    if (m_state == RecordingSegment && segment && m_clock->nowMs() - m_segmentStartedAtMs >= segment->durationMs) {
        onSegmentTimeReached();
        // The call above may have emitted signals and so ended or deleted the controller, or armed
        // a new deadline; nothing here may be read after it.
        return;
    }
    const QString code = m_deadline.expiredCode(m_clock->nowMs());
    if (!code.isEmpty())
        fail(code, QString(), QString());
}

// --- state changes ------------------------------------------------------------

CurrentSceneStateChange CurrentSceneAutoRecordController::commitState(State newState)
{
    // Sets the state without telling anyone; notifyStateChange does that, so fail, cancel and
    // complete can put work between the two. Committing the present state again leaves changed
    // false, and then no trace line or signal follows.
    CurrentSceneStateChange change;
    change.previousState = m_state;
    change.newState = newState;
    change.changed = newState != m_state;
    if (change.changed) {
        m_state = newState;
        // Taken after m_state was set, so the trace line names the new state and the previous one
        // goes in as a separate field. It also keeps the run id and generation for
        // isChangeCurrent.
        change.context = runContext();
    }
    return change;
}

void CurrentSceneAutoRecordController::notifyStateChange(const CurrentSceneStateChange &change)
{
    if (!change.changed)
        return;
    CurrentSceneAutoRecordTrace::info(QStringLiteral("controller-state-changed"), change.context,
                                      {{QStringLiteral("previousState"), stateName(change.previousState)}});
    emit stateChanged(change.newState);
}

// Commits and announces a state, and returns true only if the controller still exists with the
// same token and is still in that state. On false the caller must return without touching members,
// since a receiver may have moved the run on or deleted it.
bool CurrentSceneAutoRecordController::transitionTo(State newState)
{
    const QPointer<CurrentSceneAutoRecordController> self(this);
    const CurrentSceneAutoRecordToken token = m_token;
    notifyStateChange(commitState(newState));
    return self && m_token == token && m_state == newState;
}

// Tells whether a terminal change is still the controller's latest word: the same run id and
// generation, and no other state since. A commit that changed nothing is not current either.
bool CurrentSceneAutoRecordController::isChangeCurrent(const CurrentSceneStateChange &change) const
{
    return change.changed && change.context.generation == m_generation && change.context.runId == m_runId
        && change.newState == m_state;
}

// Announces a terminal state and says whether the final signal may follow. The change is checked
// twice, because the release requests before it and the stateChanged receivers within it can each
// start a new run.
bool CurrentSceneAutoRecordController::publishTerminalChange(const CurrentSceneStateChange &change)
{
    const auto superseded = [this, &change](const char *phase) {
        CurrentSceneAutoRecordTrace::warning(QStringLiteral("terminal-notification-superseded"), change.context,
                                             {{QStringLiteral("phase"), QLatin1String(phase)},
                                              {QStringLiteral("currentGeneration"), m_generation},
                                              {QStringLiteral("currentState"), stateName(m_state)}});
    };
    if (!isChangeCurrent(change)) {
        superseded("before-state-changed");
        return false;
    }
    const QPointer<CurrentSceneAutoRecordController> self(this);
    notifyStateChange(change);
    // Checked before the lambda is used again, since that one reads members through this.
    if (!self)
        return false;
    if (isChangeCurrent(change))
        return true;
    superseded("after-state-changed");
    return false;
}

// --- the segment flow ---------------------------------------------------------

const CurrentSceneRuntimeSegment *CurrentSceneAutoRecordController::currentSegment() const
{
    // Null while the index is -1. The pointer leads into m_script, which start overwrites, so it
    // must not be held across an emitted signal; methods that need the segment for longer copy it.
    const QList<CurrentSceneRuntimeSegment> &segments = m_script.runtimeScript.segments;
    return m_segmentIndex >= 0 && m_segmentIndex < segments.size() ? &segments.at(m_segmentIndex) : nullptr;
}

// Sends one request per target and stops as soon as a receiver deleted the controller or moved the
// token or the state. It may return false with all requests sent, when the last one was answered
// at once and took the run to its next step. The targets are the caller's own list, so m_media may
// change while the loop runs.
template <typename Request>
bool CurrentSceneAutoRecordController::emitEach(const QList<CurrentSceneChannelMediaRecord> &targets, Request request)
{
    const QPointer<CurrentSceneAutoRecordController> self(this);
    const CurrentSceneAutoRecordToken token = m_token;
    const State entered = m_state;
    const QString sceneId = m_script.sceneId;
    for (const CurrentSceneChannelMediaRecord &target : targets) {
        request(target.token, sceneId, target.channelId, target.sourceId);
        if (!self || m_token != token || m_state != entered)
            return false;
    }
    return true;
}

void CurrentSceneAutoRecordController::applySegmentState()
{
    // A copy, because receivers may start another run and so replace m_script while the channel
    // states are still being handed out.
    const CurrentSceneRuntimeSegment segment = *currentSegment();
    // The records stay: a medium that plays on from the last segment keeps its record, with the
    // token it was started with and the time it has played.
    m_media.pendingChannelStates.clear();
    m_media.pendingStarts.clear();
    m_media.profiles.clear();
    m_media.narrationAssetId = segment.narration ? segment.narration->assetId : QString();
    m_media.narrationStarted = false;
    m_media.narrationFinished = false;
    for (const CurrentSceneRuntimeChannelState &state : segment.channelStates) {
        // Hidden areas are waited for as well, under their empty source. The run moves on only
        // when each area of the segment has answered.
        m_media.pendingChannelStates.insert(CurrentSceneRunMedia::key(state.channelId, visibleSource(state)));
        const CurrentSceneSourceOption *option = state.visible
            ? CurrentSceneAutoRecordScriptCheck::findSourceOption(m_script.storyboard.sceneSnapshot, state.channelId,
                                                                  state.sourceId)
            : nullptr;
        if (option)
            m_media.profiles.insert(CurrentSceneRunMedia::key(state.channelId, state.sourceId),
                                   CurrentSceneAutoRecordScriptCheck::computeMediaProfile(*option));
    }
    collectExpectedMedia();
    if (!transitionTo(ApplyingSegmentState))
        return;
    // Armed before the request, since the areas may answer within the emit. Armed afterwards, it
    // would outlive the step it belongs to and fail the run 10000 ms later.
    armDeadline(CurrentSceneAutoRecordDeadline::ContentReady, 10000);
    emit requestApplyChannelStates(m_token, m_script.sceneId, segment.channelStates, m_documentPageBufferMs);
}

void CurrentSceneAutoRecordController::collectExpectedMedia()
{
    m_media.expectSegment(currentSegment());
}

void CurrentSceneAutoRecordController::resetSegmentMedia()
{
    clearDeadline();
    // Worked out again because onMediaFinished is accepted while the areas are being applied, so
    // the records may have changed since.
    collectExpectedMedia();
    if (!transitionTo(ResettingMedia))
        return;
    // With nothing to reset no answer would come, so the run goes straight on instead of running
    // into the deadline.
    if (m_media.pendingResets.isEmpty()) {
        onContentReady();
        return;
    }
    armDeadline(CurrentSceneAutoRecordDeadline::MediaReset, 3000);
    // These entries only carry the ids and the token to emitEach. The records that callbacks are
    // checked against are stored by startSegmentMedia.
    QList<CurrentSceneChannelMediaRecord> targets;
    for (const CurrentSceneRuntimeChannelState &state : currentSegment()->channelStates) {
        if (m_media.pendingResets.contains(CurrentSceneRunMedia::key(state.channelId, state.sourceId)))
            targets.append({state.channelId, state.sourceId, m_token, {}, false, false, 0});
    }
    emitEach(targets, [this](auto &&...args) { emit requestResetMedia(args...); });
}

// Parts the first segment from the later ones. While nothing is recorded yet, the media wait for
// the countdown and the recording start, and onRecordingStarted calls startSegmentMedia; after
// that each segment starts its media directly. No deadline runs during the countdown or the
// recording start.
void CurrentSceneAutoRecordController::onContentReady()
{
    clearDeadline();
    if (!transitionTo(WaitingContentReady))
        return;
    if (m_recordingStarted) {
        startSegmentMedia();
        return;
    }
    if (transitionTo(WaitingCountdown))
        emit requestCountdown(m_token);
}

// Stores a fresh record for each medium to start, then asks for them to play and for the narration
// last. Recording time does not run yet: it begins when onMediaStarted and onNarrationStarted have
// seen the last answer.
void CurrentSceneAutoRecordController::startSegmentMedia()
{
    if (!transitionTo(StartingSegmentMedia))
        return;
    m_media.pendingStarts = m_media.toStart;
    const CurrentSceneRuntimeSegment segment = *currentSegment();
    QList<CurrentSceneChannelMediaRecord> starts;
    for (const CurrentSceneRuntimeChannelState &state : segment.channelStates) {
        const QString key = CurrentSceneRunMedia::key(state.channelId, state.sourceId);
        if (!m_media.pendingStarts.contains(key))
            continue;
        const CurrentSceneChannelMediaRecord record{state.channelId, state.sourceId, m_token,
                                                    m_media.profiles.value(key), false, false, 0};
        // Stored before the play request goes out, so that onMediaStarted finds it even if the
        // answer comes at once. It replaces an older record under the same key, so the played time
        // starts from 0 and callbacks must carry this segment's token.
        m_media.records.insert(key, record);
        starts.append(record);
    }
    // A segment without new media or narration would get no started answer and would end in a
    // timeout, so it is timed from now.
    if (m_media.pendingStarts.isEmpty() && m_media.narrationAssetId.isEmpty()) {
        enterRecordingSegment();
        return;
    }
    if (!transitionTo(WaitingMediaStarted))
        return;
    // One deadline for the media and the narration together, not 5000 ms for each.
    armDeadline(CurrentSceneAutoRecordDeadline::MediaStarted, 5000);
    // If the only medium answers at once and there is no narration, the segment is already being
    // recorded and this returns here. With a narration the state is still WaitingMediaStarted, so
    // the loop succeeds and the narration is asked for below.
    if (!emitEach(starts, [this](auto &&...args) { emit requestPlayMedia(args...); }))
        return;
    // The narration goes last, once every medium was asked to play.
    if (!m_media.narrationAssetId.isEmpty() && m_state == WaitingMediaStarted && segment.narration)
        emit requestPlayNarration(m_token, segment.narration->assetId, *segment.narration);
}

// Reached when the last awaited start has come in, so loading time does not shorten the segment.
// The start deadline must be cleared, or it would fail the run in the middle of the segment.
void CurrentSceneAutoRecordController::enterRecordingSegment()
{
    clearDeadline();
    // Set before the state is announced, so that a receiver asking for segmentElapsedMs does not
    // get a time counted from the previous segment.
    m_segmentStartedAtMs = m_clock->nowMs();
    transitionTo(RecordingSegment);
}

// Decides whether the segment may end now or must wait for sound or video about to end by itself.
// An unfinished narration is waited for whatever its length; a medium only if it has had time to
// play out.
void CurrentSceneAutoRecordController::onSegmentTimeReached()
{
    const CurrentSceneRuntimeSegment *segment = currentSegment();
    for (const CurrentSceneRuntimeChannelState &state : segment->channelStates) {
        auto record = m_media.records.find(CurrentSceneRunMedia::key(state.channelId, state.sourceId));
        // Adds up over the segments a medium plays through. A medium of 8000 ms across two
        // segments of 5000 ms stands at 5000 after the first and is not waited for; after the
        // second it stands at 10000 and is waited for if its end has not been reported.
        if (state.visible && record != m_media.records.end() && record->playing)
            record->playedMs += segment->durationMs;
    }
    m_media.pendingNaturalFinishes.clear();
    if (!m_media.narrationAssetId.isEmpty() && !m_media.narrationFinished)
        m_media.pendingNaturalFinishes.insert(CurrentSceneRunMedia::narrationKey(m_media.narrationAssetId));
    // Loops have no end to wait for, and a medium without a positive expected duration gives
    // nothing to compare with. One longer than its time so far is cut by stopSegmentMedia: 30000
    // ms of video in a segment of 5000 ms is not waited for.
    for (auto it = m_media.records.cbegin(); it != m_media.records.cend(); ++it) {
        if (it->playing && !it->profile.loops && it->profile.expectedDurationMs > 0
            && it->playedMs >= it->profile.expectedDurationMs)
            m_media.pendingNaturalFinishes.insert(it.key());
    }
    if (m_media.pendingNaturalFinishes.isEmpty()) {
        beginTransition();
        return;
    }
    // The deadline is armed only if the state still holds. A finish reported from within
    // stateChanged may already have moved the run on, and a deadline armed then would belong to no
    // wait.
    if (transitionTo(WaitingExpectedMediaFinish))
        armDeadline(CurrentSceneAutoRecordDeadline::NaturalFinish, 10000);
}

void CurrentSceneAutoRecordController::beginTransition()
{
    clearDeadline();
    stopSegmentMedia();
}

// Stops what the next segment does not show again. A medium continues if the same area has the
// same visible source next: when area A goes from v1 to v2 and area B keeps v3, v1 is stopped and
// v3 plays on untouched. After the last segment nothing continues, so what is still playing stops
// before the recording is finished.
void CurrentSceneAutoRecordController::stopSegmentMedia()
{
    const QList<CurrentSceneRuntimeSegment> &segments = m_script.runtimeScript.segments;
    const bool last = m_segmentIndex + 1 >= segments.size();
    QHash<QString, QString> nextSources;
    if (!last) {
        for (const CurrentSceneRuntimeChannelState &state : segments.at(m_segmentIndex + 1).channelStates)
            nextSources.insert(state.channelId, visibleSource(state));
    }
    m_media.pendingStops.clear();
    QList<CurrentSceneChannelMediaRecord> stops;
    for (auto it = m_media.records.begin(); it != m_media.records.end();) {
        const bool continues = !last && nextSources.value(it->channelId) == it->sourceId;
        // A finished medium needs no stop, so its record just goes. If its source stays on show
        // the record is kept, so the next segment still knows that it has finished.
        if (it->finished && !continues) {
            it = m_media.records.erase(it);
            continue;
        }
        if (!it->finished && it->playing && !continues) {
            m_media.pendingStops.insert(it.key());
            stops.append(*it);
        }
        ++it;
    }
    if (m_media.pendingStops.isEmpty()) {
        finishSegment();
        return;
    }
    if (!transitionTo(Transitioning))
        return;
    // One span for all the stops together; the last answer has to arrive within 3000 ms.
    armDeadline(CurrentSceneAutoRecordDeadline::MediaStopped, 3000);
    // A stop carries the token of the segment that started the medium.
    emitEach(stops, [this](auto &&...args) { emit requestStopMedia(args...); });
}

void CurrentSceneAutoRecordController::finishSegment()
{
    clearDeadline();
    if (m_segmentIndex + 1 >= m_script.runtimeScript.segments.size()) {
        finishRun();
        return;
    }
    ++m_segmentIndex;
    // Changes together with m_segmentIndex. From here on, answers checked against m_token must
    // belong to the new segment, while media that play on are checked against the token in their
    // record.
    m_token.segmentIndex = m_segmentIndex;
    // After stops the state is Transitioning already, so this announces nothing and returns true;
    // without stops it is where the state is entered.
    if (transitionTo(Transitioning))
        applySegmentState();
}

void CurrentSceneAutoRecordController::finishRun()
{
    // Lets one finish request out per run; only start clears the flag.
    if (m_finishRequested)
        return;
    m_finishRequested = true;
    if (transitionTo(Finishing))
        emit requestFinishRecording(m_token);
}

// The good end of a run. It needs no release plan, since stopSegmentMedia had the playing media
// stopped before Finishing. The state is Idle before any signal goes out, so a receiver of
// completed may start the next run at once.
void CurrentSceneAutoRecordController::complete()
{
    const CurrentSceneStateChange change = commitState(Idle);
    resetRunBookkeeping();
    if (publishTerminalChange(change))
        emit completed();
}

// --- answers ------------------------------------------------------------------

bool CurrentSceneAutoRecordController::ignoreIfTerminal(const QString &event, const CurrentSceneAutoRecordToken &token,
                                                        const QString &channelId, const QString &sourceId,
                                                        const QString &assetId)
{
    if (!isResting())
        return false;
    // The trace event is the fixed name here, so the callback's own name goes in as the reason.
    traceCallbackRejected(QStringLiteral("callback-ignored-terminal"), token, event, channelId, sourceId, assetId);
    return true;
}

// Admits an answer only during a run and with the present token, so one from an earlier run or
// segment is dropped. The state is left for the caller to check.
bool CurrentSceneAutoRecordController::acceptTokenCallback(const CurrentSceneAutoRecordToken &token,
                                                           const QString &event)
{
    if (ignoreIfTerminal(event, token, QString(), QString(), QString()))
        return false;
    if (token == m_token)
        return true;
    traceCallbackRejected(event, token, QStringLiteral("token-mismatch"));
    return false;
}

// Besides token and scene, the area and source must still be pending. A repeated answer is turned
// away here, because the first one removed its key from the set.
bool CurrentSceneAutoRecordController::acceptMediaCallback(const CurrentSceneAutoRecordToken &token,
                                                           const QString &sceneId, const QString &channelId,
                                                           const QString &sourceId, const QSet<QString> &pending,
                                                           const QString &event)
{
    if (ignoreIfTerminal(event, token, channelId, sourceId, QString()))
        return false;
    if (token == m_token && sceneId == m_script.sceneId
        && pending.contains(CurrentSceneRunMedia::key(channelId, sourceId)))
        return true;
    traceCallbackRejected(event, token, QStringLiteral("token-or-identity-mismatch"), channelId, sourceId);
    return false;
}

// The resting check and the token admission; the asset is the slot's to compare.
bool CurrentSceneAutoRecordController::acceptNarrationCallback(const CurrentSceneAutoRecordToken &token,
                                                               const QString &assetId, const QString &event)
{
    if (ignoreIfTerminal(event, token, QString(), QString(), assetId))
        return false;
    if (token == m_token)
        return true;
    traceCallbackRejected(event, token, QStringLiteral("token-mismatch"));
    return false;
}

void CurrentSceneAutoRecordController::traceCallbackRejected(const QString &event,
                                                             const CurrentSceneAutoRecordToken &token,
                                                             const QString &reason, const QString &channelId,
                                                             const QString &sourceId, const QString &assetId) const
{
    // Mixes two sides on purpose: run, generation and segment come from the callback's token,
    // scene and state from the controller, so the line shows what arrived and where the run stood.
    CurrentSceneAutoRecordTraceContext context;
    context.runId = token.runId;
    context.generation = token.generation;
    context.segmentIndex = token.segmentIndex;
    context.sceneId = m_script.sceneId;
    context.state = stateName(m_state);
    context.channelId = channelId;
    context.sourceId = sourceId;
    context.assetId = assetId;
    CurrentSceneAutoRecordTrace::warning(event, context, {{QStringLiteral("reason"), reason}});
}

void CurrentSceneAutoRecordController::onCountdownCompleted(const CurrentSceneAutoRecordToken &token)
{
    const QString event = QStringLiteral("countdown-completed");
    if (!acceptTokenCallback(token, event))
        return;
    // Also drops a second completion, since the first one has left WaitingCountdown.
    if (m_state != WaitingCountdown) {
        traceCallbackRejected(QStringLiteral("callback-ignored"), token, QStringLiteral("state-or-token-mismatch"));
        return;
    }
    if (transitionTo(StartingRecording))
        emit requestStartRecording(m_token);
}

void CurrentSceneAutoRecordController::onCountdownFailed(const CurrentSceneAutoRecordToken &token,
                                                         const QString &reason)
{
    const QString event = QStringLiteral("countdown-failed");
    if (!acceptTokenCallback(token, event))
        return;
    if (m_state != WaitingCountdown) {
        traceCallbackRejected(event, token, QStringLiteral("state-mismatch"));
        return;
    }
    // A given reason serves as the failure code itself, so it also picks the message shown to the
    // user; an empty one falls back to the event name.
    fail(reason.isEmpty() ? event : reason, QString(), QString());
}

void CurrentSceneAutoRecordController::onRecordingStarted(const CurrentSceneAutoRecordToken &token)
{
    if (!acceptTokenCallback(token, QStringLiteral("recording-started")))
        return;
    if (m_state != StartingRecording) {
        traceCallbackRejected(QStringLiteral("callback-ignored"), token, QStringLiteral("state-or-token-mismatch"));
        return;
    }
    // Set before the media start. From now on a failure is reported through afterRecordingFailed,
    // and later segments skip the countdown.
    m_recordingStarted = true;
    startSegmentMedia();
}

void CurrentSceneAutoRecordController::onRecordingFailed(const CurrentSceneAutoRecordToken &token,
                                                         const QString &reason)
{
    const QString event = QStringLiteral("recording-failed");
    if (!acceptTokenCallback(token, event))
        return;
    // Only a failed start is taken here; a recording that ends badly is reported to
    // onRecordingFinished with success false.
    if (m_state != StartingRecording) {
        traceCallbackRejected(event, token, QStringLiteral("state-mismatch"));
        return;
    }
    fail(reason.isEmpty() ? QStringLiteral("recording-start-failed") : reason, QString(), QString());
}

// Taken only in Finishing. A failure here still goes out through afterRecordingFailed, as the
// recording had started.
void CurrentSceneAutoRecordController::onRecordingFinished(const CurrentSceneAutoRecordToken &token, bool success,
                                                           const QString &reason)
{
    if (!acceptTokenCallback(token, QStringLiteral("recording-finished")))
        return;
    if (m_state != Finishing) {
        traceCallbackRejected(QStringLiteral("callback-ignored"), token, QStringLiteral("state-or-token-mismatch"));
        return;
    }
    if (success)
        complete();
    else
        fail(reason.isEmpty() ? QStringLiteral("recording-finish-failed") : reason, QString(), QString());
}

void CurrentSceneAutoRecordController::onRecordingFinished(const CurrentSceneAutoRecordToken &token, bool success)
{
    onRecordingFinished(token, success, QString());
}

// Carries no token, so the scene id alone decides: the run's own scene changes nothing, another
// one fails the run. In Finishing the segments are over and only the recording's end is awaited,
// so the change no longer matters.
void CurrentSceneAutoRecordController::onSceneChanged(const QString &sceneId)
{
    if (ignoreIfTerminal(QStringLiteral("scene-changed"), m_token, QString(), QString(), QString()))
        return;
    if (m_state == Finishing) {
        traceCallbackRejected(QStringLiteral("callback-ignored"), m_token, QStringLiteral("state-mismatch"));
        return;
    }
    if (sceneId != m_script.sceneId)
        fail(QStringLiteral("scene-changed"), QString(), QString());
}

void CurrentSceneAutoRecordController::onChannelStateApplied(const CurrentSceneAutoRecordToken &token,
                                                             const QString &sceneId, const QString &channelId,
                                                             const QString &sourceId)
{
    if (!acceptMediaCallback(token, sceneId, channelId, sourceId, m_media.pendingChannelStates,
                             QStringLiteral("channel-state-applied")))
        return;
    if (m_state != ApplyingSegmentState) {
        traceCallbackRejected(QStringLiteral("callback-ignored"), token, QStringLiteral("state-or-identity-mismatch"),
                              channelId, sourceId);
        return;
    }
    m_media.pendingChannelStates.remove(CurrentSceneRunMedia::key(channelId, sourceId));
    if (m_media.pendingChannelStates.isEmpty())
        resetSegmentMedia();
}

// A failure that names no area is the whole scene's (not the one shown, its
// areas changed): the run ends with it at once instead of at its deadline.
void CurrentSceneAutoRecordController::onChannelStateApplyFailed(const CurrentSceneAutoRecordToken &token,
                                                                 const QString &sceneId, const QString &channelId,
                                                                 const QString &sourceId, const QString &reason)
{
    // Needs its own check, since an empty channel id matches no pending area and
    // acceptMediaCallback would turn it down.
    const bool wholeScene = channelId.isEmpty() && token == m_token && sceneId == m_script.sceneId
                            && m_state == ApplyingSegmentState;
    if (!wholeScene && !acceptMediaCallback(token, sceneId, channelId, sourceId, m_media.pendingChannelStates,
                                            QStringLiteral("channel-state-apply-failed")))
        return;
    fail(reason.isEmpty() ? QStringLiteral("channel-state-apply-failed") : reason, channelId, sourceId);
}

void CurrentSceneAutoRecordController::onMediaReset(const CurrentSceneAutoRecordToken &token, const QString &sceneId,
                                                    const QString &channelId, const QString &sourceId)
{
    if (!acceptMediaCallback(token, sceneId, channelId, sourceId, m_media.pendingResets, QStringLiteral("media-reset")))
        return;
    if (m_state != ResettingMedia) {
        traceCallbackRejected(QStringLiteral("callback-ignored"), token, QStringLiteral("state-or-identity-mismatch"),
                              channelId, sourceId);
        return;
    }
    m_media.pendingResets.remove(CurrentSceneRunMedia::key(channelId, sourceId));
    if (m_media.pendingResets.isEmpty())
        onContentReady();
}

void CurrentSceneAutoRecordController::onMediaStarted(const CurrentSceneAutoRecordToken &token,
                                                      const QString &sceneId, const QString &channelId,
                                                      const QString &sourceId)
{
    if (!acceptMediaCallback(token, sceneId, channelId, sourceId, m_media.pendingStarts,
                             QStringLiteral("media-started")))
        return;
    if (m_state != WaitingMediaStarted) {
        traceCallbackRejected(QStringLiteral("callback-ignored"), token, QStringLiteral("state-or-identity-mismatch"),
                              channelId, sourceId);
        return;
    }
    const QString key = CurrentSceneRunMedia::key(channelId, sourceId);
    m_media.pendingStarts.remove(key);
    // The record was stored by startSegmentMedia before play was requested. The reference must not
    // be used after enterRecordingSegment, whose receivers can change the records.
    CurrentSceneChannelMediaRecord &record = m_media.records[key];
    record.playing = true;
    record.finished = false;
    // Media and narration may start in either order. The last one to report enters the segment,
    // here or in onNarrationStarted.
    if (m_media.pendingStarts.isEmpty() && (m_media.narrationAssetId.isEmpty() || m_media.narrationStarted))
        enterRecordingSegment();
}

// Checked against the record's token, not m_token, because a medium can outlast its segment:
// started in segment 0 and shown until segment 2, it is still stopped with the token of segment 0.
void CurrentSceneAutoRecordController::onMediaStopped(const CurrentSceneAutoRecordToken &token,
                                                      const QString &sceneId, const QString &channelId,
                                                      const QString &sourceId, bool requestedStop)
{
    if (ignoreIfTerminal(QStringLiteral("media-stopped"), token, channelId, sourceId, QString()))
        return;
    const QString key = CurrentSceneRunMedia::key(channelId, sourceId);
    const auto record = m_media.records.constFind(key);
    const bool matching = sceneId == m_script.sceneId && record != m_media.records.cend() && record->token == token;
    // A stop nobody asked for means that the recorded picture or sound broke off, so it ends the
    // run in whatever active state it comes.
    if (matching && !requestedStop) {
        fail(QStringLiteral("media-unexpected-stopped"), channelId, sourceId);
        return;
    }
    if (!matching || m_state != Transitioning || !m_media.pendingStops.contains(key)) {
        traceCallbackRejected(QStringLiteral("callback-ignored"), token, QStringLiteral("state-or-identity-mismatch"),
                              channelId, sourceId);
        return;
    }
    m_media.pendingStops.remove(key);
    // Without its record the medium is no longer a candidate for a stop, and further callbacks
    // about it are rejected.
    m_media.records.remove(key);
    if (m_media.pendingStops.isEmpty())
        finishSegment();
}

// Accepted in any active state, as a medium may end before its segment does. It is then only
// marked: the segment still runs its full time, and onSegmentTimeReached does not wait for a
// medium that is no longer playing.
void CurrentSceneAutoRecordController::onMediaFinished(const CurrentSceneAutoRecordToken &token,
                                                       const QString &sceneId, const QString &channelId,
                                                       const QString &sourceId)
{
    if (ignoreIfTerminal(QStringLiteral("media-finished"), token, channelId, sourceId, QString()))
        return;
    const QString key = CurrentSceneRunMedia::key(channelId, sourceId);
    const auto record = m_media.records.find(key);
    if (sceneId != m_script.sceneId || record == m_media.records.end() || record->token != token || record->finished) {
        traceCallbackRejected(QStringLiteral("callback-ignored"), token, QStringLiteral("state-or-identity-mismatch"),
                              channelId, sourceId);
        return;
    }
    if (record->profile.loops) {
        fail(QStringLiteral("loop-media-unexpected-finished"), channelId, sourceId);
        return;
    }
    record->playing = false;
    record->finished = true;
    m_media.pendingNaturalFinishes.remove(key);
    if (m_state == WaitingExpectedMediaFinish && m_media.pendingNaturalFinishes.isEmpty())
        beginTransition();
}

void CurrentSceneAutoRecordController::onMediaFailed(const CurrentSceneAutoRecordToken &token,
                                                     const QString &sceneId, const QString &channelId,
                                                     const QString &sourceId, const QString &reason, int errorCode)
{
    CurrentSceneAutoRecordTraceContext context;
    context.runId = token.runId;
    context.generation = token.generation;
    context.segmentIndex = token.segmentIndex;
    context.sceneId = sceneId;
    context.channelId = channelId;
    context.sourceId = sourceId;
    context.state = stateName(m_state);
    // Traced before any check, so the player's error code is on record even when the failure is
    // then ignored.
    CurrentSceneAutoRecordTrace::warning(QStringLiteral("media-error-received"), context,
                                         {{QStringLiteral("errorCode"), errorCode},
                                          {QStringLiteral("reason"), reason}});
    const QString event = QStringLiteral("media-failed");
    if (ignoreIfTerminal(event, token, channelId, sourceId, QString()))
        return;
    const QString key = CurrentSceneRunMedia::key(channelId, sourceId);
    const auto record = m_media.records.constFind(key);
    // While media are reset they may have no record yet, so the pending set and the present token
    // identify them. Once started, the record and its own token do.
    const bool resetting = m_state == ResettingMedia && token == m_token && m_media.pendingResets.contains(key);
    const bool running = (m_state == WaitingMediaStarted || m_state == RecordingSegment
                          || m_state == WaitingExpectedMediaFinish || m_state == Transitioning)
        && record != m_media.records.cend() && record->token == token && !record->finished;
    if (sceneId == m_script.sceneId && (resetting || running)) {
        fail(reason.isEmpty() ? event : reason, channelId, sourceId);
        return;
    }
    traceCallbackRejected(event, token, QStringLiteral("state-token-or-identity-mismatch"), channelId, sourceId);
}

// Only leaves a trace; no step of the run waits for a session to be released.
void CurrentSceneAutoRecordController::onMediaSessionReleased(const CurrentSceneAutoRecordToken &token,
                                                              const QString &, const QString &channelId,
                                                              const QString &sourceId)
{
    const QString event = QStringLiteral("media-session-released");
    if (!ignoreIfTerminal(event, token, channelId, sourceId, QString()))
        traceCallbackRejected(event, token, QStringLiteral("release-observed"), channelId, sourceId);
}

void CurrentSceneAutoRecordController::onNarrationStarted(const CurrentSceneAutoRecordToken &token,
                                                          const QString &assetId)
{
    if (!acceptNarrationCallback(token, assetId, QStringLiteral("narration-started"))
        || m_state != WaitingMediaStarted || assetId != m_media.narrationAssetId || m_media.narrationStarted) {
        // In a resting state acceptNarrationCallback has already traced the callback, so a second
        // line is left out.
        if (!isResting())
            traceCallbackRejected(QStringLiteral("callback-ignored"), token,
                                  QStringLiteral("state-or-identity-mismatch"), QString(), QString(), assetId);
        return;
    }
    m_media.narrationStarted = true;
    if (m_media.pendingStarts.isEmpty())
        enterRecordingSegment();
}

// CurrentNarrationPlayer reports a stop after a natural finish too. Such a stop is expected and
// passes without a trace line, as long as its segment is still the present one.
void CurrentSceneAutoRecordController::onNarrationStopped(const CurrentSceneAutoRecordToken &token,
                                                          const QString &assetId)
{
    const QString event = QStringLiteral("narration-stopped");
    if (!acceptNarrationCallback(token, assetId, event) || assetId != m_media.narrationAssetId) {
        if (!isResting())
            traceCallbackRejected(QStringLiteral("callback-ignored"), token,
                                  QStringLiteral("state-or-identity-mismatch"), QString(), QString(), assetId);
        return;
    }
    // An early stop changes nothing: the segment waits for the natural end or its deadline.
    if (!m_media.narrationFinished)
        traceCallbackRejected(event, token, QStringLiteral("not-natural-finish"), QString(), QString(), assetId);
}

// May come while the segment is still being timed; then it is only marked, and
// onSegmentTimeReached does not wait for the narration. In WaitingExpectedMediaFinish it can be
// the last end awaited and starts the transition.
void CurrentSceneAutoRecordController::onNarrationFinished(const CurrentSceneAutoRecordToken &token,
                                                           const QString &assetId)
{
    if (!acceptNarrationCallback(token, assetId, QStringLiteral("narration-finished"))
        || assetId != m_media.narrationAssetId || m_media.narrationFinished) {
        if (!isResting())
            traceCallbackRejected(QStringLiteral("callback-ignored"), token,
                                  QStringLiteral("state-or-identity-mismatch"), QString(), QString(), assetId);
        return;
    }
    m_media.narrationFinished = true;
    m_media.pendingNaturalFinishes.remove(CurrentSceneRunMedia::narrationKey(assetId));
    if (m_state == WaitingExpectedMediaFinish && m_media.pendingNaturalFinishes.isEmpty())
        beginTransition();
}

void CurrentSceneAutoRecordController::onNarrationFailed(const CurrentSceneAutoRecordToken &token,
                                                         const QString &assetId, const QString &reason)
{
    const QString event = QStringLiteral("narration-failed");
    const bool acting =
        m_state == WaitingMediaStarted || m_state == RecordingSegment || m_state == WaitingExpectedMediaFinish;
    if (!acceptNarrationCallback(token, assetId, event) || assetId != m_media.narrationAssetId
        || m_media.narrationFinished || !acting) {
        if (!isResting())
            traceCallbackRejected(event, token, QStringLiteral("state-or-identity-mismatch"), QString(), QString(),
                                  assetId);
        return;
    }
    fail(reason.isEmpty() ? event : reason, QString(), QString());
}

// --- trace --------------------------------------------------------------------

CurrentSceneAutoRecordTraceContext CurrentSceneAutoRecordController::runContext() const
{
    // Reads the state as it is now. fail and cancel build it before committing, so their trace
    // lines name the state in which the run broke off.
    CurrentSceneAutoRecordTraceContext context;
    context.runId = m_token.runId;
    context.generation = m_token.generation;
    context.segmentIndex = m_token.segmentIndex;
    context.scriptVersion = m_script.scriptVersion;
    context.sceneId = m_script.sceneId;
    context.state = stateName(m_state);
    return context;
}

void CurrentSceneAutoRecordController::traceMediaCommand(const QString &action, const CurrentSceneAutoRecordToken &token,
                                                         const QString &sceneId, const QString &channelId,
                                                         const QString &sourceId) const
{
    CurrentSceneAutoRecordTrace::info(QStringLiteral("media-command"),
                                      CurrentSceneAutoRecordTraceContext::forRequest(token, sceneId, channelId, sourceId),
                                      {{QStringLiteral("action"), action}});
}

void CurrentSceneAutoRecordController::clearDeadline()
{
    m_deadline.clear();
}
