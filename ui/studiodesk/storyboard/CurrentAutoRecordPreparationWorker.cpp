/*
 * Prepares a recording in a fixed order: save the draft, look up the narration assets, compile the
 * storyboard, save the compiled script. The first stage to fail sets an error code and ends the
 * run; success is set only after the last check. One continue check is shared by the stages and
 * handed to the store, the lookup and the compiler, so cancellation and progress use the same
 * control throughout. The outcome is emitted through the worker along with the run's id.
 */
#include "CurrentAutoRecordPreparationWorker.h"

#include "studiodesk/storyboard/CurrentNarrationAssetStore.h"
#include "studiodesk/storyboard/CurrentSceneAutoRecordTrace.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardCompiler.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardStore.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QSet>

namespace {

// Error code of a run stopped at one of its own checkpoints, as opposed to a stage that failed.
const QString kRunCancelledCode = QStringLiteral("preparation-cancelled");

// One run's stages and the trace lines around them.
class PreparationRun
{
public:
    PreparationRun(const QString &rootPath, const CurrentSceneStoryboardDocument &document,
                   const CurrentSceneStoryboardSnapshot &snapshot, const QString &runId,
                   const std::shared_ptr<CurrentAutoRecordPreparationControl> &control)
        : m_rootPath(rootPath), m_document(document), m_snapshot(snapshot), m_continue(shouldContinue(control))
    {
        m_context.runId = runId;
        m_context.sceneId = document.sceneId;
    }

    // Runs the stages and traces the end on every path, so early returns in runStages need no
    // trace of their own. Meant for one call per object, since result and stage name are kept in
    // members.
    CurrentAutoRecordPreparationResult run()
    {
        m_total.start();
        runStages();
        // beginStage closes a stage only when the next one starts, so the last one is closed here,
        // with the error code as its reason (empty on success). The name is still empty if the run
        // was cancelled before its first stage.
        if (!m_currentStage.isEmpty())
            trace("preparation-stage-finished", {{"stage", m_currentStage},
                                                 {"phaseElapsedMs", m_stageTimer.elapsed()},
                                                 {"reason", m_result.errorCode}});
        trace("preparation-worker-finished",
              {{"reason", m_result.errorCode},
               {"elapsedMs", m_total.elapsed()},
               {"durationMs", m_result.compileResult.script.runtimeScript.plannedContentDurationMs},
               {"errorRow", m_result.errorRow},
               {"result", m_result.success ? "success" : "failed"},
               {"rowCount", m_document.rows.size()}});
        return m_result;
    }

private:
    void trace(const QString &event, const QMap<QString, QVariant> &fields) const
    {
        CurrentSceneAutoRecordTrace::info(event, m_context, fields);
    }

    // Closes the stage before, if there is one, then restarts the stage timer. The finish line has
    // to come first, as it needs the old name and time.
    void beginStage(const QString &name)
    {
        if (!m_currentStage.isEmpty())
            trace("preparation-stage-finished", {{"stage", m_currentStage}, {"phaseElapsedMs", m_stageTimer.elapsed()}});
        m_currentStage = name;
        m_stageTimer.restart();
        trace("preparation-stage-start", {{"stage", name}, {"elapsedMs", m_total.elapsed()}});
    }

    // Each call also adds one to the progress seen by the GUI thread. On false the caller must
    // return at once; the error code is already set and success is still false.
    bool checkpoint()
    {
        if (m_continue())
            return true;
        m_result.errorCode = kRunCancelledCode;
        return false;
    }

    void runStages()
    {
        if (!checkpoint())
            return;
        const CurrentSceneStoryboardStore store(m_rootPath, m_continue);
        beginStage("draft-save");
        if (!store.saveDraft(m_document, QDateTime::currentDateTime()).success) {
            m_result.errorCode = QStringLiteral("preparation-draft-save-failed");
            return;
        }
        // A set, so an asset used by several rows is looked up once: rows with a, a, b and no
        // asset give two ids. The check in each row keeps a long document cancellable and its
        // progress moving.
        QSet<QString> assetIds;
        for (const CurrentSceneStoryboardRow &row : m_document.rows) {
            if (!checkpoint())
                return;
            if (!row.narrationDraft.assetId.isEmpty())
                assetIds.insert(row.narrationDraft.assetId);
        }

        beginStage("asset-lookup");
        CurrentNarrationAssetStore assetStore(m_rootPath);
        const QHash<QString, CurrentNarrationAssetRecord> assets = assetStore.findAssets(assetIds, m_continue);

        beginStage("compile");
        m_result.compileResult = compileCurrentSceneStoryboard(m_document, m_snapshot, assets, m_continue);
        // The compiler's code and row are copied up unchanged, so the receiver finds the failing
        // row without opening compileResult.
        if (!m_result.compileResult.success) {
            m_result.errorCode = m_result.compileResult.errorCode;
            m_result.errorRow = m_result.compileResult.errorRow;
            return;
        }
        if (!checkpoint())
            return;

        beginStage("script-save");
        const CurrentSceneStoryboardScriptSaveResult saved =
            store.saveScript(m_result.compileResult.script, QDateTime::currentDateTime());
        if (!saved.success) {
            m_result.errorCode = QStringLiteral("preparation-script-save-failed");
            return;
        }
        // A cancel that arrives during the save still wins: the script has been stored, but the
        // run reports cancellation and leaves the result's script unset.
        if (!checkpoint())
            return;
        m_result.success = true;
        // Takes the script returned by the store rather than the compiled one, so the result
        // matches what was saved.
        m_result.script = saved.script;
    }

    const QString m_rootPath;
    // References, not copies: document and snapshot must outlive the run and stay unchanged while
    // it reads them.
    const CurrentSceneStoryboardDocument &m_document;
    const CurrentSceneStoryboardSnapshot &m_snapshot;
    const std::function<bool()> m_continue;
    CurrentSceneAutoRecordTraceContext m_context;
    CurrentAutoRecordPreparationResult m_result;
    QElapsedTimer m_total;
    QElapsedTimer m_stageTimer;
    QString m_currentStage;
};

} // namespace

CurrentAutoRecordPreparationWorker::CurrentAutoRecordPreparationWorker(QObject *parent) : QObject(parent)
{
    // Registered by name so that finished can be delivered through a queued connection, which has
    // to copy the result between threads.
    qRegisterMetaType<CurrentAutoRecordPreparationResult>("CurrentAutoRecordPreparationResult");
}

// Blocks until the run has ended, then emits finished once, for success, failure and cancellation
// alike. The worker must stay alive until then. The run id goes along so that a receiver can tell
// a late answer from that of the current run.
void runAutoRecordPreparation(CurrentAutoRecordPreparationWorker *worker, const QString &rootPath,
                              const CurrentSceneStoryboardDocument &document,
                              const CurrentSceneStoryboardSnapshot &snapshot, const QString &runId,
                              const std::shared_ptr<CurrentAutoRecordPreparationControl> &control)
{
    const CurrentAutoRecordPreparationResult result = PreparationRun(rootPath, document, snapshot, runId, control).run();
    emit worker->finished(runId, result);
}
