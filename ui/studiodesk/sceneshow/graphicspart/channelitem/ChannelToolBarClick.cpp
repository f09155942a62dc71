/*
 * Turns a point and a snapshot of the item's state into one Action and changes nothing itself. The
 * maximise and bring-to-top controls are tested first, then the paging of an active document,
 * then, unless a source switch runs, the buttons belonging to the source kind. The order of the
 * tests is the priority, as the first match returns at once.
 */
#include "ChannelToolBarClick.h"

#include "studiodesk/SourceType.h"

namespace {

using ClickA = ChannelToolBarClick::Action;

struct ButtonAction
{
    int area;
    ClickA action;
};

// Scanned from the top by first() in actionAt(), so an earlier row wins should two rectangles hold
// the same point.
const ButtonAction kMediaButtons[] = {{ChannelItemHitArea::PlayPause, ClickA::PlayPause},
                                      {ChannelItemHitArea::LoopButton, ClickA::Loop},
                                      {ChannelItemHitArea::VolumeButton, ClickA::Volume},
                                      {ChannelItemHitArea::SpeedButton, ClickA::Speed}};
const ButtonAction kCameraButtons[] = {{ChannelItemHitArea::CameraSettingsButton, ClickA::CameraSettings},
                                       {ChannelItemHitArea::CircleShapeButton, ClickA::CircleShape},
                                       {ChannelItemHitArea::RectShapeButton, ClickA::RectShape}};
const ButtonAction kMirrorButtons[] = {{ChannelItemHitArea::AirPlayClipButton, ClickA::MirrorClip},
                                       {ChannelItemHitArea::AirPlaySettingsButton, ClickA::MirrorSettings}};

} // namespace

ChannelToolBarClick::Action ChannelToolBarClick::actionAt(const QPointF &p, const State &s,
                                                          const ChannelItemGeometry &geometry,
                                                          const ChannelItemGeometry::HitState &hit)
{
    auto on = [&](int area) { return geometry.controlRect(area, hit).contains(p); };
    // The item's own release counts here only while the item is active; a click the canvas caught
    // counts either way.
    if (on(MaximizeButton) && (s.byCanvas || s.active))
        return ClickA::Maximize;
    if (s.byCanvas && s.active && on(BringToTopButton))
        return ClickA::BringToTop;
    if (s.document && s.active) {
        if (s.slideShow) {
            if (on(PreviousPage))
                return ClickA::SlidePrevious;
            if (on(NextPage))
                return ClickA::SlideNext;
            // Any other point on an active slide show ends here, so the source buttons further
            // down are out of reach for it.
            return ClickA::SlideClick;
        }
        if (on(PreviousPage) && s.currentPage > 0)
            return ClickA::PreviousPage;
        // With 5 pages, page 3 still goes on (3 < 4) and page 4 does not. A page button refused at
        // either end is not consumed: the click falls through to the tests below.
        if (on(NextPage) && s.pageCount > 1 && s.currentPage < s.pageCount - 1)
            return ClickA::NextPage;
    }
    if (s.switching)
        return ClickA::None;
    auto first = [&](const auto &buttons) {
        for (const ButtonAction &button : buttons) {
            if (on(button.area))
                return button.action;
        }
        return ClickA::None;
    };
    switch (s.sourceKind) {
    case SourceType::Video:
    case SourceType::Audio:
        return first(kMediaButtons);
    case SourceType::LocalCamera:
        return first(kCameraButtons);
    case SourceType::SharedWindow:
        return !s.sharedWindowHidden && on(ShowSourceButton) ? ClickA::ShowSource : ClickA::None;
    case SourceType::AirPlayMirror:
    case SourceType::AndroidMirror:
        return first(kMirrorButtons);
    default:
        return ClickA::None;
    }
}
