#pragma once

#include "studiodesk/sceneshow/graphicspart/CanvasStickers.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsStickerItem.h"
#include "studiodesk/sceneshow/graphicspart/graphicsStickersShowItem.h"

// A sticker's picture, which only the canvas's sticker layer draws, its turn,
// outline and the polygons of its two icons, and that layer; a show sticker's
// shown size, turn, icon areas and what a press began.
class StickerTestAccess
{
public:
    static const QImage &picture(const vyoGraphicsStickerItem &sticker) { return sticker.m_stickerImage; }
    static double rotateAngle(const vyoGraphicsStickerItem &sticker) { return sticker.m_rotateAngle; }
    static QPolygonF outlinePolygon(const vyoGraphicsStickerItem &sticker) { return sticker.m_outline; }
    static QPointF rotateCentre(const vyoGraphicsStickerItem &sticker) { return sticker.m_rotateCentre; }
    static QPolygonF rotateIconPolygon(const vyoGraphicsStickerItem &sticker) { return sticker.m_rotateIcon.polygon; }
    static QPolygonF deleteIconPolygon(const vyoGraphicsStickerItem &sticker) { return sticker.m_deleteIcon.polygon; }
    static vyoGraphicsStickerLayerItem *layer(const OcuviGraphics::CanvasStickers &stickers)
    {
        return stickers.m_pLayer;
    }
    static QSize displaySize(const graphicsStickersShowItem &shown) { return shown.m_displaySize; }
    static double runningAngle(const graphicsStickersShowItem &shown) { return shown.m_runningAngle; }
    static QRect closeArea(const graphicsStickersShowItem &shown) { return shown.m_closeArea; }
    static QRect rotateArea(const graphicsStickersShowItem &shown) { return shown.m_rotateArea; }
    static int interactionMode(const graphicsStickersShowItem &shown) { return shown.m_mode; }
};
