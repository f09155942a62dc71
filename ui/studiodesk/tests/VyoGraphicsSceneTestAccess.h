#pragma once

#include "studiodesk/sceneshow/graphicspart/VyoGraphicsScene.h"
#include "studiodesk/sceneshow/graphicspart/scene/VyoGraphicsScenePrivate.h"

// The canvas's current item, its filter id and the scene's main camera item,
// which the canvas's roster keeps.
class VyoGraphicsSceneTestAccess
{
public:
    static vyoGraphicsRectItem *getCurRectItem(const OcuviGraphics::VyoGraphicsScene &canvas)
    {
        return canvas.d->m_roster.current();
    }
    static int getCurChannelFilterID(const OcuviGraphics::VyoGraphicsScene &canvas)
    {
        return canvas.d->m_roster.m_iCurChannelFilterID;
    }
    static vyoGraphicsRectItem *getMainCameraItem(const OcuviGraphics::VyoGraphicsScene &canvas)
    {
        return canvas.d->m_roster.mainCamera();
    }
};
