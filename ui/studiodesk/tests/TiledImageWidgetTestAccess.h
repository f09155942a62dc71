#pragma once

#include "studiodesk/TiledImageWidget.h"

// Whether a picture tile is enabled.
class TiledImageWidgetTestAccess
{
public:
    static bool isItemEnabled(const TiledImageWidget &tile) { return tile.m_bEnabled; }
};
