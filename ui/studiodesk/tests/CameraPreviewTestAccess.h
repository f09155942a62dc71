#pragma once

#include "studiodesk/cameraset/CameraPreview.h"
#include "studiodesk/sceneshow/graphicspart/pixmapitem.h"

// The avatar parameters the preview last handed the engine and the picture it shows.
class CameraPreviewTestAccess
{
public:
    static const _virtual_avatar_param &lastAvatarParam(const CameraPreview &preview) { return preview.m_lastAvatarParam; }
    static QImage shownImage(const CameraPreview &preview) { return preview.m_pPixmapItem->image(); }
};
