#pragma once

#include "studiodesk/cameraset/CameraSetWindow.h"

// The window's camera, tile pages and avatar choice, which it keeps to itself.
class CameraSetWindowTestAccess
{
public:
    static QString cameraId(const CameraSetWindow &window) { return window.m_strCameraId; }
    static const CameraSetTilePages &tilePages(const CameraSetWindow &window) { return window.m_tiles; }
    static const CameraSetAvatarChoice &avatarChoice(const CameraSetWindow &window) { return window.m_avatar; }
};
