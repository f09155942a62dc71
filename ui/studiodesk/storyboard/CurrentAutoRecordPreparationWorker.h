#pragma once

#include "studiodesk/storyboard/CurrentAutoRecordPreparationControl.h"
#include "studiodesk/storyboard/CurrentAutoRecordPreparationResult.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardDocument.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardSnapshot.h"

#include <QObject>
#include <QString>

#include <memory>

// Announces the outcome of preparation runs from the thread the worker lives
// on (the storyboard's worker thread); finished is queued to the GUI thread.
class CurrentAutoRecordPreparationWorker : public QObject
{
    Q_OBJECT

public:
    explicit CurrentAutoRecordPreparationWorker(QObject *parent = nullptr);

signals:
    void finished(const QString &runId, const CurrentAutoRecordPreparationResult &result);
};

// Prepares one automatic recording on the calling thread, the worker's: saves
// the draft, looks up the rows' narration assets, compiles the storyboard
// against the snapshot and saves the script, tracing each stage, then emits
// the worker's finished exactly once, also when cancelled or failed.
// rootPath: the storyboard data folder both stores are opened on.
void runAutoRecordPreparation(CurrentAutoRecordPreparationWorker *worker, const QString &rootPath,
                              const CurrentSceneStoryboardDocument &document,
                              const CurrentSceneStoryboardSnapshot &snapshot, const QString &runId,
                              const std::shared_ptr<CurrentAutoRecordPreparationControl> &control);
