#pragma once

#include "studiodesk/SceneData.h"
#include "studiodesk/ScenePattern.h"

#include <QString>

class QElapsedTimer;
class ScenarioDefaults;

// The new scenes the scenario store adds: a pattern's name, thumbnail and
// channels (built from the back, so the background channel ends the list),
// the material-narration scene and the first scene of a new scenario.
// Thumbnails are saved below the cache folder given. Names are translated
// in the store's context.
class ScenePatternBuilder
{
public:
    explicit ScenePatternBuilder(const ScenarioDefaults &defaults);

    SceneData patternScene(ScenePattern pattern, const QString &cacheDir) const;
    // The picture-in-picture layout named "Scene 1".
    SceneData firstScene(const QString &cacheDir) const;
    // False, logged with the time since timer started, when the thumbnail
    // could not be made.
    bool materialNarrationScene(const QString &cacheDir, const QElapsedTimer &timer, SceneData &scene) const;
    // The blank, virtual-camera, picture-in-picture and live patterns' pictures.
    bool makePatternThumb(ScenePattern pattern, const QString &sceneId, const QString &cacheDir,
                          QString &thumbPath) const;

private:
    const ScenarioDefaults &m_defaults;
};
