#pragma once

#include "CurrentSceneStoryboardScriptEntry.h"
#include "CurrentSceneStoryboardStoreResult.h"

#include <QList>
#include <QSet>
#include <QString>

#include <functional>

// The file-name stem of a scene id: the nine characters that file systems
// refuse are dropped; nothing left gives "scene".
QString sanitizeStoryboardFileName(const QString &sceneId);

// The storyboard drafts and recording scripts of the scenes under one root
// folder: "drafts" (one file a scene), "scripts" (one file a saved script)
// and the summary "index.json". No state besides the files, no lock: every
// file is replaced whole, so each caller builds its own instance.
class CurrentSceneStoryboardStore
{
public:
    using ContinueCheck = std::function<bool()>;

    explicit CurrentSceneStoryboardStore(const QString &rootPath, ContinueCheck continueCheck = ContinueCheck());

    // Deletes the scene's scripts and draft, then rebuilds the index.
    CurrentSceneStoryboardStoreResult removeScene(const QString &sceneId) const;
    // The narration asset ids that the readable scripts and drafts name.
    QSet<QString> collectReferencedAssetIds() const;

private:
    bool mayContinue() const;
    bool ensureDirectories(QString &errorCode) const;
    QList<CurrentSceneStoryboardScriptEntry> listScripts() const;
    bool updateScriptIndex(QString &errorCode) const;
    QString scriptsPath() const;
    QString draftsPath() const;

    QString m_rootPath;
    ContinueCheck m_continueCheck;
};
