#pragma once

#include "studiodesk/storyboard/CurrentSceneStoryboardDocument.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardDraftLoadResult.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardDraftSaveResult.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardScript.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardScriptEntry.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardScriptLoadResult.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardScriptSaveResult.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardStoreResult.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

// The file-name stem of a scene id: the nine characters that file systems
// refuse are dropped; nothing left gives "scene". Two ids that differ only in
// those characters share a draft file; scene ids are generated UUIDs.
QString sanitizeStoryboardFileName(const QString &sceneId);

// The storyboard drafts and recording scripts of the scenes under one root
// folder: "drafts" (one file a scene), "scripts" (one file a saved script)
// and the summary "index.json". No state besides the files, no lock: every
// file is replaced whole, so each caller builds its own instance. An empty
// root (no user cache folder) is no store: nothing is found, writes fail.
// Results carry the kebab-case codes; nothing is logged but the one line of
// a collection that met a file it could not read.
//
// A draft or script that does not read whole (cut short, of another shape,
// too deep, too large, a FIFO or a link to a device) is never replaced or
// deleted but with its scene: a save moves a damaged draft aside as
// "<name>.broken-<time>", and while any such file is there no narration
// asset counts as unreferenced.
class CurrentSceneStoryboardStore
{
public:
    // Asked on the calling thread before each step a cancelled run may
    // abandon; false stops with "preparation-cancelled". May be empty.
    using ContinueCheck = std::function<bool()>;

    explicit CurrentSceneStoryboardStore(const QString &rootPath, ContinueCheck continueCheck = ContinueCheck());

    // Replaces the scene's draft with the document, stamped with savedAt; a
    // damaged draft in its place is kept aside first ("draft-file-open-failed"
    // when it cannot be moved).
    CurrentSceneStoryboardDraftSaveResult saveDraft(const CurrentSceneStoryboardDocument &document,
                                                    const QDateTime &savedAt) const;
    CurrentSceneStoryboardDraftLoadResult loadDraft(const QString &sceneId) const;
    // Stamps the script (schema 2, its version from the scene and createdAt,
    // createdAt), writes it as a new file and rebuilds the index.
    CurrentSceneStoryboardScriptSaveResult saveScript(CurrentSceneStoryboardScript script,
                                                      const QDateTime &createdAt) const;
    // The scene's newest readable script: latest createdAt, then greatest scriptVersion.
    CurrentSceneStoryboardScriptLoadResult loadScript(const QString &sceneId) const;
    // Deletes the scene's scripts and draft, then rebuilds the index. Scripts
    // that do not read whole stay, whichever scene they were of.
    CurrentSceneStoryboardStoreResult removeScene(const QString &sceneId) const;
    // The narration asset ids that the scripts and drafts name; nothing when
    // one of them, or one kept aside, could not be read whole, as then no
    // asset may be deleted.
    std::optional<QSet<QString>> collectReferencedAssetIds() const;

private:
    bool mayContinue() const;
    bool ensureDirectories(QString &errorCode) const;
    // The scripts that read whole; the others' names (below the root) go to unreadable.
    QList<CurrentSceneStoryboardScriptEntry> listScripts(QStringList *unreadable = nullptr) const;
    bool updateScriptIndex(QString &errorCode) const;
    bool writeScriptFile(const QString &path, const CurrentSceneStoryboardScript &script, QString &errorCode) const;
    // Empty with an empty root.
    QString scriptsPath() const;
    QString draftsPath() const;
    QString draftPath(const QString &sceneId) const;

    QString m_rootPath;
    ContinueCheck m_continueCheck;
};
