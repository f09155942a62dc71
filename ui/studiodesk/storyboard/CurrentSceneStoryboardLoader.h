#pragma once

#include "studiodesk/storyboard/CurrentSceneAutoRecordTraceContext.h"
#include "studiodesk/storyboard/CurrentSceneSourceRecoveryEntry.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardDocument.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardSnapshot.h"

#include <QList>
#include <QString>

// What the editor opens on: the scene's draft, else its newest script that
// still fits the scene, repaired where the scene moved on. Traces with the
// editor's context; reads and writes only the storyboard folder. Interface thread.
class CurrentSceneStoryboardLoader
{
public:
    CurrentSceneStoryboardLoader(const QString &rootPath, const CurrentSceneAutoRecordTraceContext &context);

    // Fills document from the draft or script; false leaves the starting
    // document. damagedDraft, when given: the draft is there but reads as no
    // draft at all (the next save keeps it aside).
    bool load(const CurrentSceneStoryboardSnapshot &snapshot, CurrentSceneStoryboardDocument &document,
              bool *damagedDraft = nullptr) const;

    // Hides areas whose chosen source left the scene and recomputes the
    // automatic lengths of the rows that lost one.
    static QList<CurrentSceneSourceRecoveryEntry> recoverMissingSources(CurrentSceneStoryboardDocument &document,
                                                                       const CurrentSceneStoryboardSnapshot &snapshot);
    // The stored set of content-area ids differs from the scene's (false when none is stored).
    static bool hasContentAreaChanges(const CurrentSceneStoryboardDocument &document,
                                      const CurrentSceneStoryboardSnapshot &snapshot);

private:
    bool loadScript(const CurrentSceneStoryboardSnapshot &snapshot, CurrentSceneStoryboardDocument &document) const;
    bool saveMigrated(const CurrentSceneStoryboardDocument &document) const;

    QString m_rootPath;
    CurrentSceneAutoRecordTraceContext m_context;
};
