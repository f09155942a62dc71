#pragma once

#include "studiodesk/storyboard/CurrentSceneStoryboardDocument.h"

#include <QObject>
#include <QString>
#include <QTimer>

class StoryboardCoordinatorTestAccess;

// The editor's latest document until it is in the scene's draft: saveDue
// comes 500 ms after the last change, a failed save keeps the document
// waiting when asked, and a streak of failures shows one tip. It only keeps
// and writes; when to save is its owner's. Interface thread.
class StoryboardDraftKeeper : public QObject
{
    Q_OBJECT

public:
    static constexpr int kAutosaveDelayMs = 500;

    explicit StoryboardDraftKeeper(QObject *parent = nullptr);

    // The document waits, and the delay starts anew.
    void keep(const CurrentSceneStoryboardDocument &document);
    // The document waits without the delay running: a run holds it.
    void hold(const CurrentSceneStoryboardDocument &document);
    void pause() { m_timer.stop(); }
    // A waiting document starts the delay again.
    void resume();
    // Writes the draft under root, tracing it with the editor's operation.
    // keepPending leaves a failed document waiting; the tip shows only while
    // the editor is open, to retry from.
    bool save(const QString &root, const CurrentSceneStoryboardDocument &document, bool keepPending,
              const QString &operationId, bool editorOpen);
    // Written elsewhere: nothing waits and the failure streak ends.
    void markSaved();
    const CurrentSceneStoryboardDocument &document() const { return m_document; }

signals:
    // The delay ran out with a document waiting.
    void saveDue();

private:
    friend class ::StoryboardCoordinatorTestAccess;

    QTimer m_timer;
    CurrentSceneStoryboardDocument m_document;
    bool m_dirty = false;
    bool m_saveFailed = false;
};
