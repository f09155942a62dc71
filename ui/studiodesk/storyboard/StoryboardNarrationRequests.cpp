/*
 * Takes a row's narration from text to a stored audio asset, and keeps the list of voices on
 * offer. queue() registers a request and m_queue decides when it may start; the gateway's answer
 * reaches onSynthesisSucceeded(), which passes the audio to the asset worker. The stored result
 * then goes through takeStored(), a save by the caller and finishStored(), in that order.
 * m_pending holds live requests by id and m_rowRequests the newest id of each row. A result is
 * used only while these, the scope's generation and the row's text and voice still agree;
 * otherwise it is traced and dropped.
 */
#include "StoryboardNarrationRequests.h"

#include "studiodesk/storyboard/CurrentNarrationAssetStore.h"
#include "studiodesk/storyboard/CurrentNarrationAssetWorker.h"
#include "studiodesk/storyboard/CurrentSceneAutoRecordTrace.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardMessages.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardStore.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardWindow.h"
#include "studiodesk/storyboard/CurrentSceneTtsGateway.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>
#include <QUuid>

namespace {

// The editor's messages keep the coordinator's translation context.
void showNarrationMessage(const StoryboardEditorScope &scope, const QString &rowId, const char *text)
{
    if (scope.window)
        scope.window->showRowNarrationMessage(rowId, QCoreApplication::translate("CurrentSceneStoryboardCoordinator", text));
}

CurrentSceneAutoRecordTraceContext requestTrace(const StoryboardEditorScope &scope, const QString &requestId)
{
    CurrentSceneAutoRecordTraceContext context = scope.trace;
    context.requestId = requestId;
    return context;
}

} // namespace

StoryboardNarrationRequests::StoryboardNarrationRequests(CurrentNarrationAssetWorker *assetWorker, QObject *parent)
    : QObject(parent), m_assetWorker(assetWorker)
{
}

// A voice request that is already running is left alone, so its answer can still fill the emptied
// list.
void StoryboardNarrationRequests::resetVoices(const QString &errorCode)
{
    m_voices.clear();
    m_voicesErrorCode = errorCode;
}

// The result points into m_voices and is valid only until that list is cleared or replaced, so it
// must not be kept. Null means the voice is not listed.
const CurrentSceneTtsVoice *StoryboardNarrationRequests::findVoice(const QString &voiceId) const
{
    const auto voice = std::find_if(m_voices.cbegin(), m_voices.cend(),
                                    [&voiceId](const CurrentSceneTtsVoice &v) { return v.voiceId == voiceId; });
    return voice == m_voices.cend() ? nullptr : &*voice;
}

void StoryboardNarrationRequests::traceDiscardedResult(const QString &requestId, const QString &phase, const QString &reason,
                                                 const StoryboardEditorScope &scope) const
{
    CurrentSceneAutoRecordTrace::info(QStringLiteral("result-discarded"), requestTrace(scope, requestId),
                                      {{QStringLiteral("phase"), phase},
                                       {QStringLiteral("reason"), reason},
                                       {QStringLiteral("currentGeneration"), scope.generation}});
}

// Drops the voice request and the queued narrations and returns how many there were: two ids from
// the queue plus an open voice request give 3. The state is cleared even without a gateway.
// m_storing is kept, because audio already handed to the worker is still being written;
// takeStored() removes those ids later.
int StoryboardNarrationRequests::cancelAll()
{
    // Copied before the member is cleared, since the gateway still needs the id to cancel the
    // request.
    const QString voicesRequestId = m_voicesRequestId;
    m_voicesRequestId.clear();
    m_voicesRequestGeneration = 0;
    const QStringList ids = m_queue.takeAll();
    // Emptied before the gateway hears of it: its cancellation reports find nothing pending.
    m_pending.clear();
    m_rowRequests.clear();
    if (m_gateway) {
        if (!voicesRequestId.isEmpty())
            m_gateway->cancel(voicesRequestId);
        for (const QString &id : ids)
            m_gateway->cancel(id);
    }
    return ids.size() + (voicesRequestId.isEmpty() ? 0 : 1);
}

void StoryboardNarrationRequests::requestVoices(const StoryboardEditorScope &scope)
{
    if (!m_gateway) {
        m_voicesErrorCode = QStringLiteral("TTS_CLIENT_NOT_CONFIGURED");
        traceDiscardedResult(QString(), QStringLiteral("voices"), m_voicesErrorCode, scope);
        if (scope.window)
            scope.window->setVoiceListFailed(m_voicesErrorCode);
        return;
    }
    // One voice request at a time: a further call while one is open changes nothing, and the open
    // one will answer for both.
    if (!m_voicesRequestId.isEmpty())
        return;
    // The id and generation are stored before the window and the gateway are called, so that an
    // answer arriving during those calls would already be matched.
    m_voicesRequestId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_voicesRequestGeneration = scope.generation;
    m_voicesErrorCode.clear();
    if (scope.window)
        scope.window->reloadVoiceList();
    CurrentSceneAutoRecordTrace::info(QStringLiteral("tts-voices-request-started"), requestTrace(scope, m_voicesRequestId));
    m_gateway->requestVoices(m_voicesRequestId);
}

void StoryboardNarrationRequests::onVoicesSucceeded(const QString &requestId, const QList<CurrentSceneTtsVoice> &voices,
                                                    const StoryboardEditorScope &scope)
{
    // After cancelAll() the stored id is empty, so a late answer to the cancelled request ends
    // here and the list stays as it was.
    if (requestId != m_voicesRequestId || m_voicesRequestGeneration != scope.generation) {
        traceDiscardedResult(requestId, QStringLiteral("voices"), QStringLiteral("request-or-page-mismatch"), scope);
        return;
    }
    m_voicesRequestId.clear();
    m_voicesRequestGeneration = 0;
    m_voices = voices;
    // An answer without voices counts as a failure with its own error code, although it still
    // replaces the earlier list.
    m_voicesErrorCode = voices.isEmpty() ? QStringLiteral("TTS_CLIENT_EMPTY_VOICE_LIST") : QString();
    if (scope.window) {
        if (voices.isEmpty())
            scope.window->setVoiceListFailed(m_voicesErrorCode);
        else
            scope.window->setVoices(voices);
    }
    if (voices.isEmpty())
        CurrentSceneAutoRecordTrace::warning(QStringLiteral("tts-voices-failed"), requestTrace(scope, requestId),
                                             {{QStringLiteral("reason"), m_voicesErrorCode}});
    else
        CurrentSceneAutoRecordTrace::info(QStringLiteral("tts-voices-succeeded"), requestTrace(scope, requestId),
                                          {{QStringLiteral("voiceCount"), voices.size()}});
}

// Returns the untranslated message that explains why generation cannot start, or null when it can.
// Missing input is reported before an unlisted voice, and that before a missing gateway, so the
// user first hears of what they can correct.
const char *StoryboardNarrationRequests::refusal(const QString &text, const QString &voiceId) const
{
    if (text.isEmpty() || voiceId.isEmpty())
        return "Enter narration and select a voice first.";
    if (!findVoice(voiceId))
        return "The selected voice is unavailable.";
    return m_gateway ? nullptr : "Narration service is not configured.";
}

// Writes the new input into the caller's document. The row and the voice are both looked up before
// the first change, so a false result leaves the document untouched.
bool StoryboardNarrationRequests::prepareRow(CurrentSceneStoryboardDocument &document, const QString &rowId,
                                             const QString &text, const QString &voiceId) const
{
    const auto row = std::find_if(document.rows.begin(), document.rows.end(),
                                  [&rowId](const CurrentSceneStoryboardRow &r) { return r.rowId == rowId; });
    const CurrentSceneTtsVoice *voice = findVoice(voiceId);
    if (row == document.rows.end() || !voice)
        return false;
    row->narrationDraft.text = text;
    row->narrationDraft.voiceId = voiceId;
    // The name is copied into the draft because the voice may no longer be in the list later, when
    // only its id would be left.
    row->narrationDraft.lastKnownVoiceDisplayName = voice->name;
    clearGeneratedNarration(row->narrationDraft);
    return true;
}

// The text must already have normalised line breaks: passesRowTest() and cancelStale() normalise
// the row's text but compare it with this one as it is, and a difference would make the request
// look outdated.
void StoryboardNarrationRequests::queue(const QString &rowId, const QString &text, const QString &voiceId,
                                        const StoryboardEditorScope &scope)
{
    CurrentNarrationGenerationParameters parameters;
    parameters.voiceId = voiceId;
    CurrentSceneNarrationRequest request;
    request.requestId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    request.rowId = rowId;
    // The key is derived from the text and parameters together; takeStored() later compares it
    // with the key of the stored asset to make sure the audio belongs to this input.
    request.generationKey = narrationGenerationKey(text, parameters);
    request.generation = scope.generation;
    request.text = text;
    request.parameters = parameters;
    request.startedAtMs = QDateTime::currentMSecsSinceEpoch();
    // Both entries are made before the queue can release the id, as startTtsRequests() skips ids
    // that are not pending. If the row had an older request, its id is replaced here and its
    // answer will fail the identity test.
    m_pending.insert(request.requestId, request);
    m_rowRequests.insert(rowId, request.requestId);
    startTtsRequests(m_queue.enqueue(request.requestId), scope);
    CurrentSceneAutoRecordTrace::info(QStringLiteral("tts-request-queued"), requestTrace(scope, request.requestId),
                                      {{QStringLiteral("rowId"), rowId}});
}

// Sends the requests the queue has released, on the next event loop turn and not inside the
// caller. That way the gateway cannot call back into a method here that is still halfway through
// its changes.
void StoryboardNarrationRequests::startTtsRequests(const QStringList &ids, const StoryboardEditorScope &scope)
{
    if (!m_gateway || ids.isEmpty())
        return;
    const QPointer<StoryboardNarrationRequests> self = this;
    // Only the trace part of the scope is carried over; the window it names may be gone by the
    // time the timer fires.
    const CurrentSceneAutoRecordTraceContext trace = scope.trace;
    QTimer::singleShot(0, this, [self, ids, trace] {
        for (const QString &id : ids) {
            // Tested again for each id, because a call to the gateway may lead to the deletion of
            // this object or the loss of the gateway.
            if (!self || !self->m_gateway)
                return;
            // The request may have been cancelled between its release and this turn, or by an
            // earlier pass of this loop.
            if (!self->m_queue.isActive(id) || !self->m_pending.contains(id))
                continue;
            // A copy, since a callback during synthesize() may remove the entry from m_pending.
            const CurrentSceneNarrationRequest request = self->m_pending.value(id);
            CurrentSceneAutoRecordTraceContext context = trace;
            context.requestId = id;
            CurrentSceneAutoRecordTrace::info(QStringLiteral("tts-request-started"), context,
                                              {{QStringLiteral("rowId"), request.rowId}});
            self->m_gateway->synthesize({id, request.parameters.voiceId, request.text});
        }
    });
}

// The cheap test, made before the document is read. If a row was queued as A and then again as B,
// m_rowRequests names B, so an answer to A fails. A row without a request yields an empty id and
// fails as well.
bool StoryboardNarrationRequests::passesIdentityTest(const CurrentSceneNarrationRequest &request,
                                                     const QString &answeredId, const StoryboardEditorScope &scope) const
{
    return request.generation == scope.generation && scope.window && m_rowRequests.value(request.rowId) == answeredId;
}

// Checks that the row is still the one the request was made for. compareInput also demands
// unchanged text and voice, which matters before audio is attached; a failure report leaves it
// out, so the user hears of it even after editing.
bool StoryboardNarrationRequests::passesRowTest(const CurrentSceneStoryboardRow &row,
                                                const CurrentSceneNarrationRequest &request, const QString &answeredId,
                                                bool compareInput) const
{
    // Empty ids are refused first, because a default request and a row without an entry would
    // otherwise compare as equal.
    if (request.requestId.isEmpty() || request.rowId.isEmpty() || request.generationKey.isEmpty())
        return false;
    if (answeredId != request.requestId || row.rowId != request.rowId || m_rowRequests.value(row.rowId) != answeredId)
        return false;
    return !compareInput
        || (normalizeNarrationLineBreaks(row.narrationDraft.text) == request.text
            && row.narrationDraft.voiceId == request.parameters.voiceId);
}

// Removes the entry only while it still names this request; a newer request for the same row must
// keep its entry.
void StoryboardNarrationRequests::forgetRow(const QString &rowId, const QString &requestId)
{
    if (m_rowRequests.value(rowId) == requestId)
        m_rowRequests.remove(rowId);
}

// Stage changes are traced and alter no state. A stage other than polling or downloading is
// recorded as creating.
void StoryboardNarrationRequests::onStageChanged(const QString &requestId, CurrentSceneTtsSynthesisStage stage,
                                                 const StoryboardEditorScope &scope)
{
    if (!m_pending.contains(requestId) || m_pending.value(requestId).generation != scope.generation) {
        traceDiscardedResult(requestId, QStringLiteral("stage-change"), QStringLiteral("request-or-page-mismatch"), scope);
        return;
    }
    const QString name = stage == CurrentSceneTtsSynthesisStage::Polling       ? QStringLiteral("polling")
                         : stage == CurrentSceneTtsSynthesisStage::Downloading ? QStringLiteral("downloading")
                                                                               : QStringLiteral("creating");
    CurrentSceneAutoRecordTrace::info(QStringLiteral("tts-request-stage-changed"), requestTrace(scope, requestId),
                                      {{QStringLiteral("stage"), name}});
}

void StoryboardNarrationRequests::onSynthesisSucceeded(const CurrentSceneTtsSynthesisResponse &response,
                                                       const StoryboardEditorScope &scope)
{
    const QString id = response.requestId;
    if (!m_pending.contains(id)) {
        traceDiscardedResult(id, QStringLiteral("synthesis"), QStringLiteral("request-not-pending"), scope);
        return;
    }
    // Copied because reading the window's document below can remove the entry.
    const CurrentSceneNarrationRequest request = m_pending.value(id);
    // The queue slot is released before the answer is judged, so the next row starts whether or
    // not this audio is usable, and without waiting for it to be stored.
    startTtsRequests(m_queue.finish(id), scope);
    bool found = false;
    if (passesIdentityTest(request, id, scope)) {
        const CurrentSceneStoryboardDocument document = scope.window->document();
        found = std::any_of(document.rows.cbegin(), document.rows.cend(),
                            [&](const CurrentSceneStoryboardRow &row) { return passesRowTest(row, request, id, true); });
    }
    // The answer must name the voice that was asked for and contain audio; otherwise it is treated
    // as a failed generation.
    const bool valid = response.voiceId == request.parameters.voiceId && !response.audio.isEmpty();
    // Reading the window's document commits open edits, which may have cancelled the request.
    found = found && m_pending.contains(id);
    if (found && valid) {
        // The request stays pending with this mark, and takeStored() accepts nothing without it.
        // m_storing records the job separately, so the id remains there even if the row is
        // cancelled while the worker is writing.
        m_pending[id].persisting = true;
        m_storing.insert(id);
        const QPointer<CurrentNarrationAssetWorker> worker = m_assetWorker;
        const QString text = request.text;
        const CurrentNarrationGenerationParameters parameters = request.parameters;
        const QByteArray audio = response.audio;
        const QList<CurrentSceneSubtitleUnit> units = subtitleUnitsFromSpeech(response.subtitles);
        if (worker) {
            // The queued call runs in the thread the worker lives in, so everything it needs is
            // captured by value. The weak pointer is tested again there, as the worker may be gone
            // by then.
            QMetaObject::invokeMethod(worker, [worker, id, text, parameters, audio, units] {
                if (worker)
                    worker->storeGeneratedAudio(id, text, parameters, audio, units);
            }, Qt::QueuedConnection);
        }
        CurrentSceneAutoRecordTrace::info(QStringLiteral("tts-asset-store-queued"), requestTrace(scope, id),
                                          {{QStringLiteral("rowId"), request.rowId},
                                           {QStringLiteral("responseBytes"), response.audio.size()}});
        return;
    }
    traceDiscardedResult(id, QStringLiteral("synthesis"),
                   found ? QStringLiteral("invalid-response") : QStringLiteral("identity-mismatch"), scope);
    m_pending.remove(id);
    forgetRow(request.rowId, id);
    // When the row no longer matches, the user is told nothing, since this answer belongs to input
    // that has been replaced.
    if (found)
        showNarrationMessage(scope, request.rowId, "Narration generation failed. Try again.");
}

// First half of applying a stored asset. It ends the request and returns a copy of the document
// with the asset filled in for the caller to save; the window is not updated until finishStored().
// The rows are filled in whatever the result was, so the caller has to look at good as well as
// applied before saving.
StoryboardNarrationRequests::StoredNarration
StoryboardNarrationRequests::takeStored(const QString &requestId, const CurrentNarrationAssetStoreResult &result,
                                        const StoryboardEditorScope &scope)
{
    StoredNarration stored;
    m_storing.remove(requestId);
    // A request cancelled while the worker was writing is no longer pending; known stays false and
    // finishStored() then does nothing.
    if (!m_pending.contains(requestId) || !m_pending.value(requestId).persisting) {
        traceDiscardedResult(requestId, QStringLiteral("asset-store"), QStringLiteral("request-not-persisting"), scope);
        return stored;
    }
    stored.known = true;
    // Taken out before the document is read. If that read commits an open edit, cancelStale()
    // skips this request and the comparison of text and voice below catches the change.
    stored.request = m_pending.take(requestId);
    if (passesIdentityTest(stored.request, requestId, scope)) {
        stored.document = scope.window->document();
        for (CurrentSceneStoryboardRow &row : stored.document.rows) {
            if (!passesRowTest(row, stored.request, requestId, true))
                continue;
            row.narrationDraft.assetId = result.asset.assetId;
            row.narrationDraft.assetDurationMs = result.asset.durationMs;
            row.narrationDraft.generationKey = result.asset.generationKey;
            stored.applied = true;
        }
    }
    stored.good = result.success && result.asset.generationKey == stored.request.generationKey;
    // Has to come after the row tests, which need the row's entry to name this request.
    forgetRow(stored.request.rowId, requestId);
    return stored;
}

// Second half, called with whether the document was saved. The window is asked to apply the asset
// last, after the other conditions hold, so it does not show a narration that is missing from the
// saved document.
void StoryboardNarrationRequests::finishStored(const StoredNarration &stored,
                                               const CurrentNarrationAssetStoreResult &result, bool saved,
                                               const StoryboardEditorScope &scope)
{
    if (!stored.known)
        return;
    const QString requestId = stored.request.requestId;
    if (stored.applied && stored.good && saved && scope.window
        && scope.window->applyGeneratedNarration(stored.request.rowId, result.asset)) {
        CurrentSceneAutoRecordTraceContext context = requestTrace(scope, requestId);
        context.assetId = result.asset.assetId;
        // The elapsed time runs from queue(), so waiting for a slot and storing are included, not
        // just the synthesis.
        CurrentSceneAutoRecordTrace::info(QStringLiteral("tts-request-succeeded"), context,
                                          {{QStringLiteral("durationMs"), result.asset.durationMs},
                                           {QStringLiteral("elapsedMs"),
                                            QDateTime::currentMSecsSinceEpoch() - stored.request.startedAtMs}});
        return;
    }
    // The first failed condition gives the reason: a changed row comes before a failed save, and
    // that before a bad asset, for which the worker's own code is preferred if there is one.
    const QString reason = !stored.applied ? QStringLiteral("identity-mismatch")
                           : stored.good   ? QStringLiteral("draft-save-or-apply-failed")
                           : result.errorCode.isEmpty() ? QStringLiteral("invalid-asset")
                                                        : result.errorCode;
    traceDiscardedResult(requestId, QStringLiteral("asset-apply"), reason, scope);
    if (stored.applied)
        showNarrationMessage(scope, stored.request.rowId,
                             result.success ? "Unable to save generated narration." : "Narration generation failed. Try again.");
}

// Serves voice requests and narrations alike; the id decides which one failed.
void StoryboardNarrationRequests::onRequestFailed(const QString &requestId, const QString &errorCode,
                                                  int serviceErrorCode, const StoryboardEditorScope &scope)
{
    const CurrentSceneAutoRecordTraceContext context = requestTrace(scope, requestId);
    // The stored id is empty when no voice request is open, so an empty id has to be excluded or
    // it would match.
    if (!requestId.isEmpty() && requestId == m_voicesRequestId) {
        if (m_voicesRequestGeneration != scope.generation) {
            traceDiscardedResult(requestId, QStringLiteral("failure"), QStringLiteral("page-mismatch"), scope);
            return;
        }
        m_voicesRequestId.clear();
        m_voicesRequestGeneration = 0;
        m_voicesErrorCode = errorCode;
        if (scope.window)
            scope.window->setVoiceListFailed(errorCode);
        CurrentSceneAutoRecordTrace::warning(QStringLiteral("tts-voices-failed"), context,
                                             {{QStringLiteral("reason"), errorCode},
                                              {QStringLiteral("serviceErrorCode"), serviceErrorCode}});
        return;
    }
    if (!m_pending.contains(requestId)) {
        traceDiscardedResult(requestId, QStringLiteral("failure"), QStringLiteral("request-not-pending"), scope);
        return;
    }
    const CurrentSceneNarrationRequest request = m_pending.take(requestId);
    // Giving up the slot may release waiting requests, which are started at once so that one
    // failure does not hold up the other rows.
    startTtsRequests(m_queue.cancel(requestId), scope);
    if (scope.window && request.generation == scope.generation) {
        const CurrentSceneStoryboardDocument document = scope.window->document();
        // The input is not compared: the message appears even if the text was edited meanwhile,
        // provided the row still exists and has no newer request.
        if (std::any_of(document.rows.cbegin(), document.rows.cend(),
                        [&](const CurrentSceneStoryboardRow &row) { return passesRowTest(row, request, requestId, false); }))
            showNarrationMessage(scope, request.rowId, "Narration generation failed. Try again.");
    }
    forgetRow(request.rowId, requestId);
    CurrentSceneAutoRecordTrace::warning(QStringLiteral("tts-request-failed"), context,
                                         {{QStringLiteral("reason"), errorCode},
                                          {QStringLiteral("serviceErrorCode"), serviceErrorCode},
                                          {QStringLiteral("elapsedMs"),
                                           QDateTime::currentMSecsSinceEpoch() - request.startedAtMs}});
}

// Ends the row's request, if it has one. When its audio is already with the worker, the writing
// goes on, but takeStored() then finds nothing pending and drops the result.
void StoryboardNarrationRequests::cancelRow(const QString &rowId, const QString &reason,
                                            const StoryboardEditorScope &scope)
{
    const QString id = m_rowRequests.take(rowId);
    if (id.isEmpty())
        return;
    // Asked before cancel() takes the id out of the queue. Only an active request is reported to
    // the gateway, as a waiting one was never sent.
    const bool active = m_queue.isActive(id);
    const QStringList started = m_queue.cancel(id);
    // Removed before the gateway is told, so that a failure it reports for the cancellation finds
    // nothing pending and shows no message.
    m_pending.remove(id);
    if (active && m_gateway)
        m_gateway->cancel(id);
    startTtsRequests(started, scope);
    CurrentSceneAutoRecordTrace::info(QStringLiteral("tts-request-cancelled"), requestTrace(scope, id),
                                      {{QStringLiteral("rowId"), rowId}, {QStringLiteral("reason"), reason}});
}

// Cancels requests whose row was deleted or whose text or voice differs from what was sent, so
// that no slot is spent on audio that would be dropped on arrival.
void StoryboardNarrationRequests::cancelStale(const CurrentSceneStoryboardDocument &document,
                                              const StoryboardEditorScope &scope)
{
    // Row ids are collected first, because cancelRow() removes entries from m_rowRequests and
    // would upset the loop over it.
    QStringList stale;
    for (auto it = m_rowRequests.cbegin(); it != m_rowRequests.cend(); ++it) {
        // Also keeps the lookup below from inserting an empty request for an id that is not
        // pending.
        if (!m_pending.contains(it.value()))
            continue;
        const CurrentSceneNarrationRequest &request = m_pending[it.value()];
        const auto row = std::find_if(document.rows.cbegin(), document.rows.cend(),
                                      [&](const CurrentSceneStoryboardRow &r) { return r.rowId == it.key(); });
        if (row == document.rows.cend() || normalizeNarrationLineBreaks(row->narrationDraft.text) != request.text
            || row->narrationDraft.voiceId != request.parameters.voiceId)
            stale << it.key();
    }
    for (const QString &rowId : stale)
        cancelRow(rowId, QStringLiteral("narration-input-changed"), scope);
}

void StoryboardNarrationRequests::queueAssetRecovery(const QString &rootPath)
{
    // The references are gathered here, in the calling thread, and travel with the queued call. If
    // they cannot be determined, no recovery is queued.
    const std::optional<QSet<QString>> referenced = CurrentSceneStoryboardStore(rootPath).collectReferencedAssetIds();
    if (!referenced)
        return;
    const QPointer<CurrentNarrationAssetWorker> worker = m_assetWorker;
    QMetaObject::invokeMethod(worker, [worker, referenced = *referenced] {
        if (worker)
            worker->recover(referenced);
    }, Qt::QueuedConnection);
}

void StoryboardNarrationRequests::queueAssetCleanup(const QString &rootPath)
{
    const QPointer<CurrentNarrationAssetWorker> worker = m_assetWorker;
    QMetaObject::invokeMethod(worker, [worker, rootPath] {
        if (!worker)
            return;
        // Unlike in recovery, the references are read when the job runs, so documents saved while
        // it waited are counted. Without a result nothing is removed, as an empty set would make
        // each asset look unused.
        if (const auto referenced = CurrentSceneStoryboardStore(rootPath).collectReferencedAssetIds())
            worker->removeUnreferencedAssets(*referenced);
    }, Qt::QueuedConnection);
}
