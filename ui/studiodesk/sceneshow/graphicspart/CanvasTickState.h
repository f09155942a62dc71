#pragma once

#include "vyoimage/VyoImageTypes.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QMetaType>
#include <QPointer>
#include <QRect>
#include <QSharedPointer>

class CFileBase;
class vyoGraphicsRectItem;

// The canvas's output as a tick merges it.
struct CanvasOutput
{
    // The engine's scene; -1 before initScene and after the release.
    int sceneFilterId = -1;
    int fps = 30;
    // Landscape; the engine gets them exchanged in portrait.
    int width = 1280;
    int height = 720;
    bool portrait = false;
    QColor background;
};

// What a refresh tick needs of one channel item, read on the GUI thread.
struct ChannelTickEntry
{
    int channelFilterId = -1;
    // The item's rectangle in output pixels.
    QRect viewRect;
    bool visible = false;
    bool loaded = false;
    // Keeps the source alive while a tick uses it.
    QSharedPointer<CFileBase> source;
    bool switchAnimating = false;
    // The source refresh only walks the channels the canvas created.
    bool created = false;
    // Dereferenced on the GUI thread only.
    QPointer<vyoGraphicsRectItem> item;
};

// A picture laid over the areas (the caption while one is shown, the
// watermark while it is on): its engine channel, the part of the output it
// covers, in output pixels, and its rendered picture, shared and never
// painted on again.
struct CanvasOverlayLayer
{
    int channelFilterId = -1;
    QRect outputRect;
    QImage picture;

    bool shown() const { return channelFilterId >= 0 && !picture.isNull(); }
};

// The canvas as the refresh thread sees it. Published whole by the GUI thread
// and never changed afterwards, so a tick reads it without a lock.
struct CanvasTickState
{
    CanvasOutput output;
    int viewCount = 0;
    // Channel items bottom to top.
    QList<ChannelTickEntry> channels;
    CanvasOverlayLayer stickers;
    CanvasOverlayLayer watermark;
    CanvasOverlayLayer subtitle;

    // The merge layers, bottom to top: the loaded, visible channels, the
    // static stickers, the watermark, then the caption.
    QList<_channel_merge_param> mergeLayers() const
    {
        QList<_channel_merge_param> layers;
        for (const ChannelTickEntry &entry : channels)
            if (entry.loaded && entry.visible)
                layers.append({entry.channelFilterId, entry.viewRect, 0.0});
        for (const CanvasOverlayLayer *overlay : {&stickers, &watermark, &subtitle})
            if (overlay->shown())
                layers.append({overlay->channelFilterId, overlay->outputRect, 0.0});
        return layers;
    }
};

Q_DECLARE_METATYPE(QSharedPointer<const CanvasTickState>)
