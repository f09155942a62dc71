#pragma once

#include "studiodesk/sceneshow/graphicspart/CanvasStickers.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsStickerItem.h"

// A sticker's picture, which only the canvas's sticker layer draws, and that
// layer.
class StickerTestAccess
{
public:
    static const QImage &picture(const vyoGraphicsStickerItem &sticker) { return sticker.m_stickerImage; }
    static vyoGraphicsStickerLayerItem *layer(const OcuviGraphics::CanvasStickers &stickers)
    {
        return stickers.m_pLayer;
    }
};
