#pragma once

#include "scene/SceneManager.h"

// The filters a scene applies to its picture, the merge kind of its pause
// and its own buffer.
class SceneManagerTestAccess
{
public:
    static const SceneFilterSet &sceneFilters(const SceneManager &scene) { return scene.m_sceneFilters; }
    static int mergeType(const SceneManager &scene) { return scene.m_mergeType; }
    static TextureBuffer *sceneTextureBuffer(const SceneManager &scene) { return scene.m_sceneBuffer.get(); }
};
