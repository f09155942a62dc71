/*
 * Clears one scene's storyboard files from the cache, then the narration assets that no remaining
 * storyboard file names. Both steps work on the same root folder, and their order matters: an
 * asset used only by this scene counts as unreferenced once the scene's own files are gone. A
 * failed first step ends the run with false; whatever goes wrong in the second is logged as
 * pending and still yields true.
 */
#include "SceneStoryboardCleanup.h"

#include "studiodesk/scenario/ScenarioIds.h"
#include "studiodesk/storyboard/CurrentNarrationAssetStore.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardStore.h"

#include <QDebug>
#include <QElapsedTimer>

bool SceneStoryboardCleanup::run(const QString &cacheDir, const QString &sceneId)
{
    QElapsedTimer timer;
    timer.start();
    qInfo().noquote() << "material-narration-scene-cleanup-start" << "sceneId=" << sceneId;
    if (cacheDir.isEmpty()) {
        qInfo() << "no user cache folder; no storyboard files to clean up";
        return true;
    }
    const QString root = cacheDir + QStringLiteral("/current-scene-auto-record");
    const CurrentSceneStoryboardStore storyboards(root);
    CurrentSceneStoryboardStoreResult removed;
    // Takes the place of removeScene's result when the id is not accepted, so the check below lets
    // the asset clean-up go ahead.
    removed.success = true;
    // Scene ids come from the scenario file; one of another form never named
    // a storyboard file of ours, so only the unreferenced assets are cleaned.
    if (ScenarioIds::acceptInPath(sceneId, "storyboard files"))
        removed = storyboards.removeScene(sceneId);
    if (!removed.success) {
        qWarning().noquote() << "material-narration-scene-cleanup-failed" << "sceneId=" << sceneId
                             << "status=references" << "errorCode=" << removed.errorCode
                             << "elapsedMs=" << timer.elapsed();
        return false;
    }
    // No value, as opposed to an empty set, means the references could not be collected. Deleting
    // against an incomplete set could remove narration another scene still uses, so no asset is
    // touched then.
    const std::optional<QSet<QString>> referenced = storyboards.collectReferencedAssetIds();
    CurrentNarrationAssetCleanupResult cleaned;
    if (referenced)
        cleaned = CurrentNarrationAssetStore(root).removeUnreferenced(*referenced);
    else
        cleaned.errorCode = QStringLiteral("storyboard-file-unreadable");
    if (cleaned.success) {
        qInfo().noquote() << "material-narration-scene-cleanup-succeeded" << "sceneId=" << sceneId << "removedScripts="
                          << removed.removedScriptFiles.size() << "removedAssets=" << cleaned.removedAssetIds.size()
                          << "elapsedMs=" << timer.elapsed();
    } else {
        qWarning().noquote() << "material-narration-scene-cleanup-pending" << "sceneId=" << sceneId
                             << "status=asset-cleanup-pending" << "errorCode=" << cleaned.errorCode
                             << "elapsedMs=" << timer.elapsed();
    }
    return true;
}
