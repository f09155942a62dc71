#include "CurrentSceneMediaSession.h"

bool CurrentSceneMediaSession::pointsAt(const QPointer<QObject> &pointer, const QObject *object)
{
    return pointer.data() == object;
}

// Which callbacks each state expects; the others are the player's own doing.
bool CurrentSceneMediaSession::allowedIn(State state, CurrentSceneMediaCallback kind)
{
    using K = CurrentSceneMediaCallback;
    switch (state) {
    case Requested:
        return kind == K::Loaded || kind == K::Error;
    case Resetting:
        return kind == K::Loaded || kind == K::Error || kind == K::Stopped;
    case Playing:
        return kind != K::Loaded;
    case Stopping:
        return kind == K::Error || kind == K::Stopped;
    case Idle:
    case None:
        break;
    }
    return false;
}

bool CurrentSceneMediaSession::hasSession() const
{
    return !m_token.runId.isEmpty() && !m_sourceId.isEmpty();
}

bool CurrentSceneMediaSession::matches(const CurrentSceneAutoRecordToken &token, const QString &sourceId) const
{
    return hasSession() && m_token == token && m_sourceId == sourceId;
}

bool CurrentSceneMediaSession::isSender(const QObject *object) const
{
    return object && m_sender && pointsAt(m_sender, object);
}

bool CurrentSceneMediaSession::matchesIdle(const CurrentSceneAutoRecordToken &token, const QString &sourceId,
                                           const QObject *sender) const
{
    return matches(token, sourceId) && isSender(sender) && m_state == Idle;
}

bool CurrentSceneMediaSession::matchesReleased(const CurrentSceneAutoRecordToken &token, const QString &sourceId,
                                               const QObject *sender) const
{
    return token == m_releasedToken && sourceId == m_releasedSourceId && pointsAt(m_releasedSender, sender);
}

bool CurrentSceneMediaSession::isValidRequest(const CurrentSceneAutoRecordToken &token, const QString &sourceId,
                                              const QObject *) const
{
    if (token.runId.isEmpty() || token.generation == 0 || token.segmentIndex < 0 || sourceId.isEmpty())
        return false;
    return !(m_preparing && token == m_token && sourceId == m_sourceId);
}

bool CurrentSceneMediaSession::isSegmentHandover(const CurrentSceneAutoRecordToken &token, const QString &sourceId,
                                                 const QObject *sender) const
{
    return m_state == Playing && !m_handoverPending && token.runId == m_token.runId
        && token.generation == m_token.generation && token.segmentIndex != m_token.segmentIndex
        && sourceId == m_sourceId && pointsAt(m_sender, sender);
}

bool CurrentSceneMediaSession::begin(const CurrentSceneAutoRecordToken &token, const QString &sourceId,
                                     QObject *sender, bool holdForPlay)
{
    if (!isValidRequest(token, sourceId, sender))
        return false;
    m_token = token;
    m_sourceId = sourceId;
    m_sender = sender;
    m_preparing = true;
    m_loaded = false;
    m_stopRequested = false;
    m_startedSeen = false;
    m_stoppedSeen = false;
    m_holdPlayback = holdForPlay;
    m_state = Requested;
    return true;
}

bool CurrentSceneMediaSession::handOver(const CurrentSceneAutoRecordToken &token, const QString &sourceId,
                                        const QObject *sender)
{
    if (!isSegmentHandover(token, sourceId, sender))
        return false;
    m_confirmedToken = CurrentSceneAutoRecordToken();
    m_pendingToken = token;
    m_handoverPending = true;
    return true;
}

bool CurrentSceneMediaSession::confirmHandover(const CurrentSceneAutoRecordToken &token, const QString &sourceId,
                                               const QObject *sender)
{
    if (!m_handoverPending || token != m_pendingToken || sourceId != m_sourceId || !pointsAt(m_sender, sender))
        return false;
    // finishActive may already have moved the session on to the next segment.
    const bool continued = m_state == Requested && m_token == m_pendingToken;
    m_confirmedToken = m_pendingToken;
    m_pendingToken = CurrentSceneAutoRecordToken();
    m_handoverPending = false;
    if (continued) {
        m_preparing = false;
        m_state = Idle;
    }
    return true;
}

void CurrentSceneMediaSession::markIdle()
{
    m_preparing = false;
    if (hasSession())
        m_state = Idle;
}

void CurrentSceneMediaSession::retargetSender(QObject *object)
{
    if (m_preparing)
        m_sender = object;
}

int CurrentSceneMediaSession::requestState(State newState, const CurrentSceneAutoRecordToken &token,
                                           const QString &sourceId, const QObject *sender)
{
    if (!matches(token, sourceId) || !pointsAt(m_sender, sender))
        return 1;
    if (m_state == newState)
        return 2;
    m_state = newState;
    m_stopRequested = newState == Stopping;
    m_startedSeen = false;
    m_stoppedSeen = false;
    return 0;
}

int CurrentSceneMediaSession::requestPlay(const CurrentSceneAutoRecordToken &token, const QString &sourceId,
                                          const QObject *sender)
{
    return requestState(Playing, token, sourceId, sender);
}

int CurrentSceneMediaSession::requestReset(const CurrentSceneAutoRecordToken &token, const QString &sourceId,
                                           const QObject *sender)
{
    return requestState(Resetting, token, sourceId, sender);
}

int CurrentSceneMediaSession::requestStop(const CurrentSceneAutoRecordToken &token, const QString &sourceId,
                                          const QObject *sender)
{
    if (matchesReleased(token, sourceId, sender))
        return 2;
    return requestState(Stopping, token, sourceId, sender);
}

void CurrentSceneMediaSession::completeReset()
{
    if (!hasSession() || m_state != Resetting)
        return;
    m_state = Idle;
    m_stoppedSeen = false;
}

void CurrentSceneMediaSession::setHoldPlayback()
{
    if (hasSession())
        m_holdPlayback = true;
}

void CurrentSceneMediaSession::clearHoldPlayback()
{
    m_holdPlayback = false;
}

int CurrentSceneMediaSession::cancelMatching(const CurrentSceneAutoRecordToken &token, const QString &sourceId,
                                             bool keepCancelled)
{
    const bool namesNextSegment =
        hasSession() && sourceId == m_sourceId && (token == m_pendingToken || token == m_confirmedToken);
    if (!matches(token, sourceId) && !namesNextSegment)
        return 1;
    reset(keepCancelled);
    return 0;
}

void CurrentSceneMediaSession::release()
{
    m_releasedToken = m_token;
    m_releasedSourceId = m_sourceId;
    m_releasedSender = m_sender;
}

void CurrentSceneMediaSession::clearFlags()
{
    m_loaded = false;
    m_stopRequested = false;
    m_startedSeen = false;
    m_stoppedSeen = false;
}

void CurrentSceneMediaSession::finishActive()
{
    if (!hasSession() || m_state != Playing)
        return;
    release();
    if (!m_handoverPending) {
        reset(false);
        return;
    }
    m_token = m_pendingToken;
    m_preparing = true;
    clearFlags();
    m_state = Requested;
}

void CurrentSceneMediaSession::reset(bool keepCancelled)
{
    if (keepCancelled && hasSession() && m_sender) {
        m_cancelledToken = m_token;
        m_cancelledSourceId = m_sourceId;
        m_cancelledSender = m_sender;
    }
    m_token = CurrentSceneAutoRecordToken();
    m_sourceId.clear();
    m_sender.clear();
    m_preparing = false;
    m_holdPlayback = false;
    clearFlags();
    m_state = None;
    m_pendingToken = CurrentSceneAutoRecordToken();
    m_confirmedToken = CurrentSceneAutoRecordToken();
    m_handoverPending = false;
}

CurrentSceneMediaSessionResult CurrentSceneMediaSession::evaluate(CurrentSceneMediaCallback kind,
                                                                  const QObject *sender)
{
    CurrentSceneMediaSessionResult result;
    if (!hasSession()) {
        if (sender && m_cancelledSender && pointsAt(m_cancelledSender, sender)) {
            result.status = CurrentSceneMediaSessionResult::Cancelled;
            result.token = m_cancelledToken;
            result.sourceId = m_cancelledSourceId;
        } else if (kind == CurrentSceneMediaCallback::Stopped && sender && m_releasedSender
                   && pointsAt(m_releasedSender, sender)) {
            result.status = CurrentSceneMediaSessionResult::Duplicate;
            result.token = m_releasedToken;
            result.sourceId = m_releasedSourceId;
        }
        return result;
    }
    result.token = m_token;
    result.sourceId = m_sourceId;
    if (!isSender(sender)) {
        result.status = CurrentSceneMediaSessionResult::SenderMismatch;
        return result;
    }
    if (!allowedIn(m_state, kind)) {
        result.status = CurrentSceneMediaSessionResult::StateMismatch;
        return result;
    }
    bool *seen = kind == CurrentSceneMediaCallback::Started ? &m_startedSeen
        : kind == CurrentSceneMediaCallback::Stopped         ? &m_stoppedSeen
                                                             : nullptr;
    if (seen && *seen) {
        result.status = CurrentSceneMediaSessionResult::Duplicate;
        return result;
    }
    if (seen)
        *seen = true;
    result.status = CurrentSceneMediaSessionResult::Accepted;
    return result;
}

int CurrentSceneMediaSession::onMediaLoaded(const QObject *sender)
{
    switch (evaluate(CurrentSceneMediaCallback::Loaded, sender).status) {
    case CurrentSceneMediaSessionResult::Accepted:
        m_loaded = true;
        return 0;
    case CurrentSceneMediaSessionResult::SenderMismatch:
        return 1;
    case CurrentSceneMediaSessionResult::Cancelled:
        return 3;
    default:
        return 2;
    }
}

int CurrentSceneMediaSession::onMediaError(const QObject *sender)
{
    switch (evaluate(CurrentSceneMediaCallback::Error, sender).status) {
    case CurrentSceneMediaSessionResult::Accepted:
        return 0;
    case CurrentSceneMediaSessionResult::SenderMismatch:
        return 1;
    case CurrentSceneMediaSessionResult::Cancelled:
        return 3;
    case CurrentSceneMediaSessionResult::Duplicate:
        return 4;
    default:
        return 2;
    }
}

int CurrentSceneMediaSession::stopOutcome(const QObject *sender)
{
    if (m_stopRequested) {
        if (!isSender(sender))
            return 1;
        release();
        reset(false);
        return 0;
    }
    if (pointsAt(m_releasedSender, sender) && !m_releasedSourceId.isEmpty())
        return 4;
    return 2;
}

int CurrentSceneMediaSession::onMediaStopped(bool reachedEnd, bool stopPending)
{
    if (m_state != Playing || !m_stoppedSeen)
        return 0;
    if (reachedEnd && !stopPending) {
        finishActive();
        return 1;
    }
    release();
    reset(false);
    return 2;
}

bool CurrentSceneMediaSession::onAnimationFinished(const QObject *object)
{
    if (!object || !m_cancelledSender || !pointsAt(m_cancelledSender, object))
        return false;
    m_cancelledToken = CurrentSceneAutoRecordToken();
    m_cancelledSourceId.clear();
    m_cancelledSender.clear();
    return true;
}
