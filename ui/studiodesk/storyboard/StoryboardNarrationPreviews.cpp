/*
 * Plays voice samples and generated narrations for the editor and mirrors their state on the
 * storyboard window. Starting either kind stops the other. A voice sample is known by the session
 * number its player returned, kept in m_voiceSession with 0 for none, and start, end and failure
 * reports are matched against it so that late ones from a replaced sample change nothing.
 * Narration reports are told apart by their playback owner instead, as that player also serves
 * other uses.
 */
#include "StoryboardNarrationPreviews.h"

#include "studiodesk/storyboard/CurrentNarrationAssetStore.h"
#include "studiodesk/storyboard/CurrentNarrationPlayer.h"
#include "studiodesk/storyboard/CurrentSceneAutoRecordTrace.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardWindow.h"
#include "studiodesk/storyboard/CurrentSceneVoicePreviewPlayer.h"

#include <QCoreApplication>

namespace {

const int kVoiceSampleLoadTimeoutMs = 10000;

} // namespace

StoryboardNarrationPreviews::StoryboardNarrationPreviews(CurrentNarrationPlayer *narrationPlayer, QObject *parent)
    : QObject(parent)
    , m_narrationPlayer(narrationPlayer)
    , m_voicePlayer(new CurrentSceneVoicePreviewPlayer(this, kVoiceSampleLoadTimeoutMs))
{
}

void StoryboardNarrationPreviews::previewVoice(const CurrentSceneTtsVoice *voice, const QString &voiceId,
                                               const QUrl &url, const StoryboardEditorScope &scope)
{
    // The address must equal the one listed for the voice, so a stale or foreign address is
    // answered with an error and never reaches the player.
    if (!voice || !url.isValid() || url != voice->previewUrl) {
        if (scope.window)
            scope.window->setVoicePreviewError(voiceId);
        return;
    }
    // Choosing the voice that is already active works as a stop button; another voice falls
    // through and replaces it.
    if (m_voicePlayer->isActive() && m_voicePlayer->currentVoiceId() == voiceId) {
        stopVoice(scope.window);
        return;
    }
    m_narrationPlayer->stopPlayback();
    stopVoice(scope.window);
    m_voiceGeneration = scope.generation;
    // Loading is shown before play(), so that the error for a refused start, session 0, replaces
    // it and is not overwritten by it.
    if (scope.window)
        scope.window->setVoicePreviewLoading(voiceId);
    m_voiceSession = m_voicePlayer->play(voiceId, url);
    if (m_voiceSession == 0 && scope.window)
        scope.window->setVoicePreviewError(voiceId);
    CurrentSceneAutoRecordTrace::info(QStringLiteral("tts-voice-preview-started-loading"), {},
                                      {{QStringLiteral("voiceId"), voiceId}});
}

void StoryboardNarrationPreviews::stopVoice(CurrentSceneStoryboardWindow *window)
{
    // Reset first: the stop the player reports for the old session is not a current one's end.
    m_voiceSession = 0;
    m_voicePlayer->stop();
    // The window is set idle here because onVoiceEnded() ignores the report of a session that has
    // just been reset.
    if (window)
        window->setVoicePreviewIdle();
}

void StoryboardNarrationPreviews::onVoiceStarted(quint64 session, const QString &voiceId,
                                                 const StoryboardEditorScope &scope)
{
    // The generation is compared too: a sample requested under an earlier scope must not show as
    // playing in the present one.
    if (session != m_voiceSession || scope.generation != m_voiceGeneration)
        return;
    if (scope.window)
        scope.window->setVoicePreviewPlaying(voiceId);
    CurrentSceneAutoRecordTrace::info(QStringLiteral("tts-voice-preview-started"), {}, {{QStringLiteral("voiceId"), voiceId}});
}

void StoryboardNarrationPreviews::onVoiceEnded(quint64 session, CurrentSceneStoryboardWindow *window)
{
    // Zero needs its own test, since m_voiceSession is also 0 when no sample is current and the
    // two would match.
    if (session == 0 || session != m_voiceSession)
        return;
    m_voiceSession = 0;
    if (window)
        window->setVoicePreviewIdle();
}

void StoryboardNarrationPreviews::onVoiceFailed(quint64 session, const QString &voiceId, const QString &errorCode,
                                                CurrentSceneStoryboardWindow *window)
{
    if (session == 0 || session != m_voiceSession)
        return;
    // Clearing the session makes a later end report for the same sample fail its test, so the
    // error stays on the window and is not replaced by idle.
    m_voiceSession = 0;
    if (window)
        window->setVoicePreviewError(voiceId);
    CurrentSceneAutoRecordTrace::warning(QStringLiteral("tts-voice-preview-failed"), {},
                                         {{QStringLiteral("voiceId"), voiceId}, {QStringLiteral("reason"), errorCode}});
}

// The caller must pass a scope with a window, as success and failure are both shown there.
void StoryboardNarrationPreviews::previewNarration(const QString &rowId, const QString &assetId, const QString &rootPath,
                                                   const StoryboardEditorScope &scope)
{
    stopVoice(scope.window);
    if (m_narrationPlayer->isActive())
        m_narrationPlayer->stopPlayback();
    CurrentNarrationAssetStore store(rootPath);
    const CurrentNarrationAssetStoreResult found = store.findByAssetId(assetId);
    // The file path comes from the store and is used only after the lookup succeeded. A missing
    // asset and a refusal by the player share the path below and differ in the traced reason.
    if (found.success && m_narrationPlayer->playPreview(assetId, store.audioFilePath(assetId))) {
        scope.window->setPreviewingNarration(assetId, true);
        return;
    }
    CurrentSceneAutoRecordTraceContext context = scope.trace;
    context.assetId = assetId;
    CurrentSceneAutoRecordTrace::warning(QStringLiteral("narration-preview-rejected"), context,
                                         {{QStringLiteral("rowId"), rowId},
                                          {QStringLiteral("reason"),
                                           found.success ? QStringLiteral("player-rejected") : found.errorCode}});
    scope.window->showRowNarrationMessage(
        rowId, QCoreApplication::translate("CurrentSceneStoryboardCoordinator", "Unable to preview this narration."));
}

void StoryboardNarrationPreviews::onNarrationStopped(CurrentNarrationPlaybackOwner owner,
                                                     CurrentSceneStoryboardWindow *window)
{
    // Stops that belong to another owner of the shared player must leave the preview display
    // alone.
    if (owner == CurrentNarrationPlaybackOwner::Preview && window)
        window->setPreviewingNarration(QString(), false);
}

void StoryboardNarrationPreviews::onNarrationFailed(CurrentNarrationPlaybackOwner owner, const QString &assetId,
                                                    const QString &errorCode, CurrentSceneStoryboardWindow *window)
{
    // A failed preview first leaves the playing state the same way as a stopped one.
    onNarrationStopped(owner, window);
    CurrentSceneAutoRecordTrace::warning(QStringLiteral("narration-preview-failed"), {},
                                         {{QStringLiteral("assetId"), assetId}, {QStringLiteral("reason"), errorCode}});
}
