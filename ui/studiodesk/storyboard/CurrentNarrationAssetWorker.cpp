/*
 * Runs narration asset operations and reports each outcome as a signal. A request slot looks at
 * m_accepting before it uses m_store: while the flag is true, the store call runs on the same
 * thread and its result is emitted before the slot returns. Once startShutdown has cleared the
 * flag, the slot builds a failed result with a fixed error code, traces the refusal and emits that
 * instead. A caller thus waits for the same signal either way.
 */
#include "CurrentNarrationAssetWorker.h"

#include "studiodesk/storyboard/CurrentSceneAutoRecordTrace.h"

#include <QDebug>
#include <QElapsedTimer>

namespace {

// Serves both as the errorCode of a refused request and as the reason in its trace line, so the
// two agree.
const QString kShuttingDown = QStringLiteral("narration-asset-worker-shutting-down");

// The request id goes to the log only in its own pattern; anything else
// could carry line breaks or user text.
QString loggedRequestId(const QString &requestId)
{
    return isValidNarrationAssetId(requestId) ? requestId : QStringLiteral("[redacted]");
}

// The caller supplies the context because only store and lookup have an id to put in it; cleanup
// and recovery pass an empty one.
void traceRejected(const QString &action, const CurrentSceneAutoRecordTraceContext &context)
{
    CurrentSceneAutoRecordTrace::info(QStringLiteral("asset-work-rejected"), context,
                                      {{QStringLiteral("action"), action}, {QStringLiteral("reason"), kShuttingDown}});
}

} // namespace

CurrentNarrationAssetWorker::CurrentNarrationAssetWorker(const QString &rootPath, QObject *parent)
    : QObject(parent)
    , m_store(rootPath)
{
    // A queued connection can carry an argument only if its type is registered with Qt. The names
    // match the spelling in the slot and signal signatures, because string-based connections look
    // types up by that text.
    qRegisterMetaType<CurrentNarrationGenerationParameters>("CurrentNarrationGenerationParameters");
    qRegisterMetaType<CurrentNarrationAssetStoreResult>("CurrentNarrationAssetStoreResult");
    qRegisterMetaType<CurrentNarrationAssetCleanupResult>("CurrentNarrationAssetCleanupResult");
    qRegisterMetaType<CurrentNarrationAssetRecoveryResult>("CurrentNarrationAssetRecoveryResult");
    qRegisterMetaType<QList<CurrentSceneSubtitleUnit>>("QList<CurrentSceneSubtitleUnit>");
    qRegisterMetaType<QSet<QString>>("QSet<QString>");
}

void CurrentNarrationAssetWorker::storeGeneratedAudio(const QString &requestId, const QString &submittedText,
                                                      const CurrentNarrationGenerationParameters &parameters,
                                                      const QByteArray &audioData,
                                                      const QList<CurrentSceneSubtitleUnit> &subtitleUnits)
{
    CurrentSceneAutoRecordTraceContext context;
    context.requestId = requestId;
    // The result's default success of false plus the error code make this answer a failure; its
    // asset record stays default-constructed.
    if (!m_accepting) {
        CurrentNarrationAssetStoreResult rejected;
        rejected.errorCode = kShuttingDown;
        traceRejected(QStringLiteral("store"), context);
        emit storeFinished(requestId, rejected);
        return;
    }
    qInfo().noquote() << "[CurrentNarrationAssetStore] store-start" << "requestId=" << loggedRequestId(requestId);
    QElapsedTimer timer;
    timer.start();
    const CurrentNarrationAssetStoreResult result =
        m_store.store(requestId, submittedText, parameters, audioData, subtitleUnits);
    // The asset id is known only from the result, so the context is completed here, after the call
    // and before the trace line.
    context.assetId = result.asset.assetId;
    CurrentSceneAutoRecordTrace::info(QStringLiteral("asset-store-finished"), context,
                                      {{QStringLiteral("saved"), result.success},
                                       {QStringLiteral("reason"), result.errorCode},
                                       {QStringLiteral("elapsedMs"), timer.elapsed()},
                                       {QStringLiteral("responseBytes"), qint64(audioData.size())}});
    if (result.success)
        qInfo().noquote() << "[CurrentNarrationAssetStore] store-success" << "requestId=" << loggedRequestId(requestId)
                          << "assetId=" << result.asset.assetId;
    else
        qWarning().noquote() << "[CurrentNarrationAssetStore] store-failed" << "requestId="
                             << loggedRequestId(requestId) << "errorCode=" << result.errorCode;
    // Emitted after the log lines and with the request id repeated, so a receiver with several
    // requests waiting can match the answer.
    emit storeFinished(requestId, result);
}

void CurrentNarrationAssetWorker::findByAssetId(const QString &assetId)
{
    if (!m_accepting) {
        CurrentSceneAutoRecordTraceContext context;
        context.assetId = assetId;
        CurrentNarrationAssetStoreResult rejected;
        rejected.errorCode = kShuttingDown;
        traceRejected(QStringLiteral("lookup"), context);
        emit findFinished(assetId, rejected);
        return;
    }
    // No log line is written here: a failed lookup shows only in the result's error code.
    emit findFinished(assetId, m_store.findByAssetId(assetId));
}

void CurrentNarrationAssetWorker::removeUnreferencedAssets(const QSet<QString> &referencedAssetIds)
{
    if (!m_accepting) {
        CurrentNarrationAssetCleanupResult rejected;
        rejected.errorCode = kShuttingDown;
        traceRejected(QStringLiteral("cleanup"), CurrentSceneAutoRecordTraceContext());
        emit cleanupFinished(rejected);
        return;
    }
    qInfo().noquote() << "[CurrentNarrationAssetStore] cleanup-start" << "referenceCount=" << referencedAssetIds.size();
    // The set is passed on unchecked, so under the store's contract an empty one drops every
    // manifest entry. Callers must collect all references first.
    const CurrentNarrationAssetCleanupResult result = m_store.removeUnreferenced(referencedAssetIds);
    qInfo().noquote() << "[CurrentNarrationAssetStore] cleanup-finished" << "success=" << result.success
                      << "removedCount=" << result.removedAssetIds.size() << "errorCode=" << result.errorCode;
    emit cleanupFinished(result);
}

void CurrentNarrationAssetWorker::recover(const QSet<QString> &referencedAssetIds)
{
    if (!m_accepting) {
        CurrentNarrationAssetRecoveryResult rejected;
        rejected.errorCode = kShuttingDown;
        traceRejected(QStringLiteral("recover"), CurrentSceneAutoRecordTraceContext());
        emit recoveryFinished(rejected);
        return;
    }
    qInfo().noquote() << "[CurrentNarrationAssetStore] recovery-start" << "referenceCount=" << referencedAssetIds.size();
    // As with cleanup, the reference set goes through unchecked. Repaired entries and deleted
    // orphan files are counted separately in the log line below.
    const CurrentNarrationAssetRecoveryResult result = m_store.recover(referencedAssetIds);
    qInfo().noquote() << "[CurrentNarrationAssetStore] recovery-finished" << "success=" << result.success
                      << "repairedCount=" << result.repairedAssetIds.size()
                      << "orphanCount=" << result.removedOrphanFiles.size() << "errorCode=" << result.errorCode;
    emit recoveryFinished(result);
}

void CurrentNarrationAssetWorker::startShutdown()
{
    if (!m_accepting)
        return;
    // Cleared before the signal goes out, so a receiver that reacts directly with a new request is
    // already refused. The flag is a plain bool without a lock, which relies on the slots sharing
    // one thread: a store call in progress returns before this slot can run.
    m_accepting = false;
    qInfo().noquote() << "[CurrentNarrationAssetStore] shutdown-ready";
    emit shutdownReady();
}
