/*
 * Turns the playback positions reported for one narration into show and hide signals for its
 * captions. A start stores the run token, the asset and the cues, and a report touches them only
 * after belongs has matched all of its keys. The index of the last announced cue is kept, so
 * repeated positions inside one cue emit nothing. Clearing returns the object to idle, and belongs
 * then refuses reports until the next start.
 */
#include "CurrentSceneSubtitleSession.h"

#include "studiodesk/storyboard/CurrentSceneAutoRecordTrace.h"

CurrentSceneSubtitleSession::CurrentSceneSubtitleSession(QObject *parent)
    : QObject(parent)
{
}

void CurrentSceneSubtitleSession::start(const CurrentSceneAutoRecordToken &token, const QString &assetId,
                                        const QList<CurrentSceneSubtitleCue> &cues, bool enabled)
{
    clear();
    if (!enabled)
        return;
    m_token = token;
    m_assetId = assetId;
    m_cues = cues;
    m_active = !assetId.isEmpty() && !cues.isEmpty();
    if (m_active)
        trace(QStringLiteral("subtitle-session-started"), {{QStringLiteral("cueCount"), qint64(cues.size())}});
}

void CurrentSceneSubtitleSession::clear()
{
    // Traced before the reset below, because trace reads the run and asset from the members.
    if (m_active)
        trace(QStringLiteral("subtitle-session-cleared"), {{QStringLiteral("visible"), m_visible}});
    const bool wasVisible = m_visible;
    m_token = CurrentSceneAutoRecordToken();
    m_assetId.clear();
    m_cues.clear();
    m_cueIndex = -1;
    m_active = false;
    m_visible = false;
    // Emitted after the reset, so a slot called from here already finds the session idle.
    if (wasVisible)
        emit subtitleHidden();
}

bool CurrentSceneSubtitleSession::onNarrationState(CurrentNarrationPlaybackOwner owner,
                                                   const CurrentSceneAutoRecordToken &token, const QString &assetId)
{
    if (!belongs(owner, token, assetId))
        return false;
    clear();
    return true;
}

void CurrentSceneSubtitleSession::onNarrationPosition(CurrentNarrationPlaybackOwner owner,
                                                      const CurrentSceneAutoRecordToken &token,
                                                      const QString &assetId, qint64 positionMs)
{
    if (!belongs(owner, token, assetId))
        return;
    // Cues are in time order: the walk ends at the first that starts later.
    for (int i = 0; i < m_cues.size() && m_cues.at(i).startMs <= positionMs; ++i) {
        // The end is exclusive: with cues 0 to 1000 and 1000 to 2000, position 1000 fails here for
        // the first and picks the second. In a gap no cue matches and showCue(-1) hides the
        // caption.
        if (positionMs < m_cues.at(i).endMs) {
            showCue(i);
            return;
        }
    }
    showCue(-1);
}

bool CurrentSceneSubtitleSession::belongs(CurrentNarrationPlaybackOwner owner,
                                          const CurrentSceneAutoRecordToken &token, const QString &assetId) const
{
    return m_active && owner == CurrentNarrationPlaybackOwner::AutoRecord && token == m_token && assetId == m_assetId;
}

void CurrentSceneSubtitleSession::showCue(int index)
{
    // The index is -1 after clear as well, so silence before the first cue emits no hide signal.
    if (index == m_cueIndex)
        return;
    m_cueIndex = index;
    if (index < 0) {
        const bool wasVisible = m_visible;
        m_visible = false;
        if (wasVisible)
            emit subtitleHidden();
        return;
    }
    m_visible = true;
    trace(QStringLiteral("subtitle-cue-changed"), {{QStringLiteral("cueIndex"), index}, {QStringLiteral("visible"), true}});
    emit subtitleChanged(m_cues.at(index).text);
}

void CurrentSceneSubtitleSession::trace(const QString &event, const QMap<QString, QVariant> &fields) const
{
    CurrentSceneAutoRecordTraceContext context;
    context.runId = m_token.runId;
    context.generation = m_token.generation;
    context.segmentIndex = m_token.segmentIndex;
    context.assetId = m_assetId;
    CurrentSceneAutoRecordTrace::info(event, context, fields);
}
