#pragma once

#include "studiodesk/sceneshow/graphicspart/CanvasTickState.h"

#include <QImage>
#include <QRect>
#include <QSize>

// The watermark the settings dialog turns on, burnt into the composed picture
// and so into the virtual camera, recordings and live pushes: the studio's
// mark in the output's top right corner, handed to the engine as a channel
// of the scene above the areas and below the caption. GUI thread; the tick
// reads only the layer the canvas publishes from it.
class CanvasWatermark
{
public:
    // The mark's size at an output whose shorter side is 720 pixels, and its
    // distance from the top and the right edge.
    static constexpr int kMarkWidth = 140;
    static constexpr int kMarkHeight = 19;
    static constexpr int kMargin = 24;

    CanvasWatermark(int sceneFilterId, int channelId);

    // Where the mark lies in an output of that size (as the engine gets it).
    static QRect markRect(const QSize &output);
    // The layer for that output, rendered again when the size changes; the
    // engine gets each new picture once, marked changed.
    CanvasOverlayLayer layer(const QSize &output);
    int channelId() const { return m_channelId; }

private:
    void render(const QSize &output);

    const int m_sceneFilterId;
    const int m_channelId;
    QSize m_output;
    CanvasOverlayLayer m_layer;
};
