#pragma once

#include "scene/SceneManager.h"

#include <QImage>
#include <QTest>

// Queues a transition step on the scene and waits for the tick that draws
// it; a null picture when none came within timeoutMs.
inline QImage drawTransitionStep(SceneManager *scene, const _merge_img_param &param, int timeoutMs)
{
    QImage before;
    scene->getMerged2Images(before);
    scene->merge2Images(param);
    QImage picture;
    const bool drawn = QTest::qWaitFor(
        [&] { return scene->getMerged2Images(picture) && picture.cacheKey() != before.cacheKey(); }, timeoutMs);
    return drawn ? picture : QImage();
}
