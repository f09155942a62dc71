#pragma once

// The kind of a new scene, as the template picker and the scene store share
// it. 4 and every other value build nothing.
enum ScenePattern
{
    ScenePatternBlank = 0,
    ScenePatternVirtualCamera = 1,
    ScenePatternPictureInPicture = 2,
    ScenePatternLive = 3,
    ScenePatternMaterialNarration = 5,
};
