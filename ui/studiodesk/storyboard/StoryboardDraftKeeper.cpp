/*
 * Holds the latest unsaved document and times its autosave with one single-shot timer. A change
 * comes in through keep and the timer raises saveDue, but nothing is written until save is called,
 * and save writes the document it is given rather than the held one. Two flags carry the state
 * between calls: whether a document waits, and whether the failure tip was already shown.
 */
#include "StoryboardDraftKeeper.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/storyboard/CurrentSceneAutoRecordTrace.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardStore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>

StoryboardDraftKeeper::StoryboardDraftKeeper(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kAutosaveDelayMs);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // markSaved leaves the timer running, so it can run out with nothing left to save.
        if (m_dirty)
            emit saveDue();
    });
}

void StoryboardDraftKeeper::keep(const CurrentSceneStoryboardDocument &document)
{
    hold(document);
    // Starting a running timer restarts it: changes at 0 and 300 ms give one saveDue at about 800
    // ms.
    m_timer.start();
}

void StoryboardDraftKeeper::hold(const CurrentSceneStoryboardDocument &document)
{
    m_document = document;
    m_dirty = true;
}

void StoryboardDraftKeeper::resume()
{
    if (m_dirty)
        m_timer.start();
}

void StoryboardDraftKeeper::markSaved()
{
    // Only the flags change; document() still returns the last one held.
    m_dirty = false;
    m_saveFailed = false;
}

bool StoryboardDraftKeeper::save(const QString &root, const CurrentSceneStoryboardDocument &document, bool keepPending,
                                 const QString &operationId, bool editorOpen)
{
    // An autosave already counting down would repeat this write. After a failure the timer stays
    // stopped until keep or resume starts it.
    m_timer.stop();
    QElapsedTimer stopwatch;
    stopwatch.start();
    CurrentSceneAutoRecordTraceContext context;
    context.operationId = operationId;
    context.sceneId = document.sceneId;
    const int rowCount = document.rows.size();
    CurrentSceneAutoRecordTrace::info(QStringLiteral("draft-save-started"), context, {{QStringLiteral("rowCount"), rowCount}});
    const CurrentSceneStoryboardDraftSaveResult saved =
        CurrentSceneStoryboardStore(root).saveDraft(document, QDateTime::currentDateTime());
    if (saved.success) {
        markSaved();
        CurrentSceneAutoRecordTrace::info(QStringLiteral("draft-save-succeeded"), context,
                                          {{QStringLiteral("rowCount"), rowCount},
                                           {QStringLiteral("elapsedMs"), stopwatch.elapsed()}});
        return true;
    }
    CurrentSceneAutoRecordTrace::warning(QStringLiteral("draft-save-failed"), context,
                                         {{QStringLiteral("reason"), saved.errorCode},
                                          {QStringLiteral("elapsedMs"), stopwatch.elapsed()}});
    // Without keepPending a failure leaves the dirty flag and the held document as they were.
    if (keepPending)
        hold(document);
    // A failure with the editor closed does not set the flag, so the first one with it open still
    // gets the tip.
    if (editorOpen && !m_saveFailed) {
        emit BridgeConnector::getInstance()->signal_showTipMsg(
            QCoreApplication::translate("CurrentSceneStoryboardCoordinator", "Autosave failed. Try again later."));
        m_saveFailed = true;
    }
    return false;
}
