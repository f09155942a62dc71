#pragma once

#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelItemGeometry.h"

#include <QPoint>
#include <QString>

class ChannelControlPictures;
class ChannelInItemControls;
class ChannelItemHover;
class QPainter;

// The editing decoration of a channel item while the pointer is over it: the
// frame with its corner handles and the tool bar of the current source with
// its buttons, page text, speed label and popups. It places, shows and hides
// the item's slider, volume bar and speed menu as the bar needs them. The
// channel's picture itself is the engine's. Main thread.
class ChannelItemPainter : public ChannelItemHitArea
{
public:
    // What the item is, as the decoration shows it.
    struct State
    {
        bool hovered = false;
        bool active = false;
        bool editable = true;
        // A drag runs, or has ended and its rectangle not yet been announced.
        bool dragging = false;
        ChannelItemGeometry::Content content;
        ChannelItemGeometry::HitState hit;
        int currentPage = 0;
        bool maximised = false;
        bool playing = false;
        bool muted = false;
        bool loop = false;
        bool mirrorClip = false;
        int volume = 0;
        QString speed;
        QString speedLabel;
    };

    // The clip button's tool tip, which the canvas's view shows.
    enum class Tip { Unchanged, Show, Hide };
    struct Outcome
    {
        Tip tip = Tip::Unchanged;
        // The clip button's centre, item coordinates.
        QPoint tipPoint;
    };

    Outcome paint(QPainter *painter, const State &state, const ChannelItemGeometry &geometry,
                  ChannelItemHover &hover, const ChannelControlPictures &pictures, ChannelInItemControls &controls);
    bool isClipTipShown() const { return m_bClipTipShown; }

    // Which bar a state shows: the first that fits.
    enum class Bar { Page, Camera, Media, Share, Mirror, Default };
    static Bar barOf(const State &state);

private:
    struct Context;
    void paintFrame(const Context &context) const;
    void paintBar(const Context &context, Outcome &outcome);
    void paintCommonButtons(const Context &context) const;
    void paintDefaultBar(const Context &context) const;
    void paintPageBar(const Context &context) const;
    void paintCameraBar(const Context &context) const;
    void paintMediaBar(const Context &context) const;
    void paintShareBar(const Context &context) const;
    void paintMirrorBar(const Context &context, Outcome &outcome);
    Tip hideTip();

    bool m_bClipTipShown = false;
};
