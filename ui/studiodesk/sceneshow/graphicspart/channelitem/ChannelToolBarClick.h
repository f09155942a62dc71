#pragma once

#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelItemGeometry.h"

// What a click on a channel item's tool bar does: the first control whose
// rectangle holds the point acts, if the item's state lets it. The canvas
// catches clicks on controls itself; the item's own release catches the rest
// and leaves out bring to top.
class ChannelToolBarClick : public ChannelItemHitArea
{
public:
    enum class Action {
        None,
        Maximize,
        BringToTop,
        PreviousPage,
        NextPage,
        SlidePrevious,
        SlideNext,
        // A click on a slide show's picture goes on to the slide.
        SlideClick,
        PlayPause,
        Loop,
        Volume,
        Speed,
        CameraSettings,
        CircleShape,
        RectShape,
        ShowSource,
        MirrorClip,
        MirrorSettings,
    };

    struct State
    {
        bool active = false;
        bool document = false;
        bool slideShow = false;
        int currentPage = 0;
        int pageCount = 0;
        // A source switch runs: the media, camera, share and mirror buttons rest.
        bool switching = false;
        int sourceKind = 0;
        bool sharedWindowHidden = false;
        // Caught by the canvas (true) or by the item's own release.
        bool byCanvas = true;
    };

    // The point in item coordinates.
    static Action actionAt(const QPointF &point, const State &state, const ChannelItemGeometry &geometry,
                           const ChannelItemGeometry::HitState &hit);
};
