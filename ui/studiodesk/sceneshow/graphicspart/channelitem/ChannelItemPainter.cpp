/*
 * Paints the overlay of a hovered channel item: the frame with its handles, then the tool bar that
 * fits the content. paint bundles its arguments into a Context, and barOf picks the bar whose
 * paint method runs. Places come from ChannelItemGeometry, so its layout has to be current, while
 * lit pictures depend on ChannelItemHover. The progress slider, volume bar and speed menu are
 * items of their own that are positioned, shown or hidden here. The clip tip is not drawn but
 * requested through the returned Outcome, with m_bClipTipShown remembering the last request
 * between paints.
 */
#include "ChannelItemPainter.h"

#include "studiodesk/channelmanager/customslideritem/CustomSliderItem.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelControlPictures.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelInItemControls.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelItemHover.h"
#include "studiodesk/sceneshow/graphicspart/CustomSpeedMenuItem.h"
#include "studiodesk/sceneshow/graphicspart/CustomVolumeBarItem.h"
#include "studiodesk/SourceType.h"

#include <QCoreApplication>
#include <QPainter>

#include <cmath>

namespace {

const QColor kBarFrameColour(239, 243, 255);
const QColor kBarTextColour(0x1F, 0x1F, 0x22);

} // namespace

// Holds references and a raw painter pointer without owning them; paint creates it on the stack,
// and it must not outlive that call.
struct ChannelItemPainter::Context
{
    QPainter *painter;
    const State &state;
    const ChannelItemGeometry &geometry;
    ChannelItemHover &hover;
    const ChannelControlPictures &pictures;
    ChannelInItemControls &controls;

    // The popups come back null while state.hit has them closed, which paintMediaBar relies on.
    QRectF rect(int area) const { return geometry.controlRect(area, state.hit); }

    void picture(const QRectF &target, const QString &name) const
    {
        const QPixmap &pixmap = pictures.picture(name);
        // A name without a picture leaves its place blank. toRect rounds to whole pixels.
        if (!pixmap.isNull())
            painter->drawPixmap(target.toRect(), pixmap);
    }

    // The control's normal or hover picture: base + ".png" or + hoverSuffix.
    void button(int area, const QString &base, const QString &hoverSuffix = QStringLiteral("_hover")) const
    {
        // For instance, base "play" gives "play.png", or "play_hover.png" while the area is lit.
        picture(rect(area), base + (hover.isSet(area) ? hoverSuffix : QString()) + QStringLiteral(".png"));
    }

    void text(const QRectF &target, const QString &words, int flags) const
    {
        // Saved and restored so that the font size and pen don't carry over to what is drawn next.
        painter->save();
        QFont font = painter->font();
        font.setPixelSize(12);
        painter->setFont(font);
        painter->setPen(kBarTextColour);
        painter->drawText(target, flags, words);
        painter->restore();
    }

    // Draws a bar's background, then its buttons, in a saved painter.
    template <typename Buttons>
    void bar(const QString &background, Buttons buttons) const
    {
        painter->save();
        // The background has to go first, or it would cover the buttons.
        picture(geometry.toolBarRect(), background);
        buttons();
        painter->restore();
    }
};

ChannelItemPainter::Bar ChannelItemPainter::barOf(const State &state)
{
    const ChannelItemGeometry::Content &c = state.content;
    if (c.pageCount > 1 || c.slideShow)
        return Bar::Page;
    if (c.sourceKind == SourceType::LocalCamera)
        return Bar::Camera;
    if (c.sourceKind == SourceType::Video || c.sourceKind == SourceType::Audio)
        return Bar::Media;
    // A shared window or a mirror needs a loaded source for its own bar. One that isn't loaded and
    // matched nothing above ends at Default, which paintDefaultBar leaves undrawn without a
    // source.
    if (c.sourceKind == SourceType::SharedWindow && c.sourceLoaded && !c.sharedWindowHidden)
        return Bar::Share;
    const bool mirror = c.sourceKind == SourceType::AirPlayMirror || c.sourceKind == SourceType::AndroidMirror;
    if (mirror && c.sourceLoaded && c.mirrorSettings)
        return Bar::Mirror;
    return Bar::Default;
}

ChannelItemPainter::Outcome ChannelItemPainter::paint(QPainter *painter, const State &state,
                                                      const ChannelItemGeometry &geometry, ChannelItemHover &hover,
                                                      const ChannelControlPictures &pictures,
                                                      ChannelInItemControls &controls)
{
    Outcome outcome;
    painter->setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing | QPainter::TextAntialiasing);
    // The slider, volume bar and menu would stay on screen by themselves once the pointer is gone,
    // so they are hidden explicitly before returning.
    if (!state.hovered) {
        controls.progressSlider()->hide();
        controls.volumeBar()->hide();
        controls.speedMenu()->hide();
        // Hiding the menu item is not enough: with the flag still set, paintMediaBar could show it
        // again at the next hovered paint.
        hover.closeSpeedMenu();
        if (m_bClipTipShown)
            outcome.tip = hideTip();
        return outcome;
    }
    const Context context{painter, state, geometry, hover, pictures, controls};
    paintFrame(context);
    // The frame is already painted at this point, so an inactive or dragged item keeps its handles
    // but shows no bar.
    if (!state.active || state.dragging) {
        controls.hideAll();
        return outcome;
    }
    paintBar(context, outcome);
    return outcome;
}

void ChannelItemPainter::paintFrame(const Context &c) const
{
    if (!c.state.editable)
        return;
    c.painter->save();
    c.painter->setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing);
    // The strips are filled before the handles, which overlap them at the corners and have to stay
    // on top.
    for (int edge : {Left, Right, Top, Bottom})
        c.painter->fillRect(c.geometry.edgeRect(edge), kBarFrameColour);
    const QString handle = c.state.active ? QStringLiteral("handling.png") : QStringLiteral("hoverhandle.png");
    for (int corner : {LeftTop, LeftBottom, RightTop, RightBottom})
        c.picture(c.geometry.handleRect(corner), handle);
    c.painter->restore();
}

void ChannelItemPainter::paintBar(const Context &c, Outcome &outcome)
{
    const Bar bar = barOf(c.state);
    // The slider and popups belong to the media bar, so another bar hides them all. paintMediaBar
    // decides on each one separately instead.
    if (bar != Bar::Media)
        c.controls.hideAll();
    switch (bar) {
    case Bar::Page:
        paintPageBar(c);
        return;
    case Bar::Camera:
        paintCameraBar(c);
        return;
    case Bar::Media:
        paintMediaBar(c);
        return;
    case Bar::Share:
        paintShareBar(c);
        return;
    case Bar::Mirror:
        paintMirrorBar(c, outcome);
        return;
    case Bar::Default:
        paintDefaultBar(c);
        return;
    }
}

// Shared by the bars that have controls of their own. When the item isn't editable or its source
// isn't loaded, just these two buttons are left out and the rest of the bar is still painted.
void ChannelItemPainter::paintCommonButtons(const Context &c) const
{
    if (!c.state.editable || !c.state.content.sourceLoaded)
        return;
    c.button(MaximizeButton, c.state.maximised ? QStringLiteral("leftrestore") : QStringLiteral("leftscale"));
    c.button(BringToTopButton, QStringLiteral("top"));
}

void ChannelItemPainter::paintDefaultBar(const Context &c) const
{
    // This bar holds nothing but the two buttons, so without them its background is dropped as
    // well.
    if (!c.state.editable || !c.state.content.sourceLoaded)
        return;
    c.bar(QStringLiteral("imagebk.png"), [&] {
        c.button(MaximizeButton, c.state.maximised ? QStringLiteral("leftrestore") : QStringLiteral("leftscale"));
        // Uses another picture than the shared buttons because layOutControls makes this button 25
        // wide on the plain bar and 22 on the others.
        c.button(BringToTopButton, QStringLiteral("righttop"));
    });
}

void ChannelItemPainter::paintPageBar(const Context &c) const
{
    c.bar(QStringLiteral("pagebk.png"), [&] {
        paintCommonButtons(c);
        c.button(PreviousPage, QStringLiteral("preview_previous"));
        c.button(NextPage, QStringLiteral("preview_next"));
        const QRectF previous = c.rect(PreviousPage);
        const QRectF next = c.rect(NextPage);
        // Centres the label between the page buttons with 2 free on either side. Counted from the
        // bar's left, the previous button ends at 91 and the next starts at 155, so the label runs
        // from 93 to 153.
        const qreal left = previous.x() + previous.width() + 2;
        const QRectF text(left, previous.y(), next.x() - (previous.x() + previous.width()) - 4, 22);
        // currentPage counts from zero: page 0 of 5 reads "1/5".
        c.text(text, QStringLiteral("%1/%2").arg(c.state.currentPage + 1).arg(c.state.content.pageCount),
               Qt::AlignCenter);
    });
}

void ChannelItemPainter::paintCameraBar(const Context &c) const
{
    c.bar(QStringLiteral("camerasetbk_normal.png"), [&] {
        paintCommonButtons(c);
        // These hover pictures have names of their own rather than a suffix on the normal one, so
        // button() can't be used.
        c.picture(c.rect(CircleShapeButton), c.hover.isSet(CircleShapeButton) ? QStringLiteral("circlehoverbk.png")
                                                                                 : QStringLiteral("circleicon.png"));
        c.picture(c.rect(RectShapeButton), c.hover.isSet(RectShapeButton) ? QStringLiteral("recthoverbk.png")
                                                                           : QStringLiteral("recticon.png"));
        c.picture(c.rect(CameraSettingsButton), c.hover.isSet(CameraSettingsButton) ? QStringLiteral("sethoverbk.png")
                                                                                     : QStringLiteral("cameraset.png"));
    });
}

void ChannelItemPainter::paintMediaBar(const Context &c) const
{
    const QRectF progress = c.rect(ProgressSlider);
    // The slider draws itself; here it just follows the bar, which moves with the item and the
    // visible area.
    c.controls.progressSlider()->setPos(progress.topLeft());
    c.controls.progressSlider()->show();
    c.bar(QStringLiteral("preview_avbg.png"), [&] {
        paintCommonButtons(c);
        c.button(PlayPause, c.state.playing ? QStringLiteral("pause") : QStringLiteral("play"));
        c.button(VolumeButton, c.state.muted ? QStringLiteral("preview_avvolume_mute") : QStringLiteral("preview_avvolume"));
        c.button(LoopButton, c.state.loop ? QStringLiteral("preview_avloop_check") : QStringLiteral("preview_avloop"));
        const QRectF speed = c.rect(SpeedButton);
        if (c.hover.isSet(SpeedButton))
            c.picture(speed, QStringLiteral("preview_speedbg.png"));
        c.text(speed, c.state.speedLabel, Qt::AlignCenter);
    });
    CustomVolumeBarItem *volume = c.controls.volumeBar();
    // Painted after the bar because the popup overlaps the bar's edge.
    const QRectF popup = c.rect(VolumeBar);
    // Both have to agree: the flag comes from hover, while the rectangle is null unless the state
    // passed in also has the popup open.
    if (c.hover.isVolumeBarShown() && !popup.isNull()) {
        c.picture(popup, QStringLiteral("preview_volumebg.png"));
        volume->setPos(popup.left() + 14, popup.top() + 8);
        // A negative volume is shown as 0.
        volume->setValue(qMax(0, c.state.volume));
        volume->show();
    } else if (volume->isVisible()) {
        volume->hide();
    }
    CustomSpeedMenuItem *menu = c.controls.speedMenu();
    const QRectF speedMenu = c.rect(SpeedMenu);
    if (c.hover.isSpeedMenuShown() && !speedMenu.isNull()) {
        menu->setPos(speedMenu.left() + 4, speedMenu.top());
        // The menu takes tenths: "1.5" becomes 15. Text that isn't a number converts to 0.
        menu->setSpeed(int(std::trunc(c.state.speed.toFloat() * 10)));
        menu->show();
    } else if (menu->isVisible()) {
        menu->hide();
    }
}

void ChannelItemPainter::paintShareBar(const Context &c) const
{
    c.bar(QStringLiteral("showsharebk.png"), [&] {
        paintCommonButtons(c);
        // The button's area takes its label too; the icon keeps its own size at its left.
        const QRectF show = c.rect(ShowSourceButton);
        c.picture(QRectF(show.topLeft(), QSizeF(22, 22)), c.hover.isSet(ShowSourceButton)
                                                              ? QStringLiteral("showshare_hover.png")
                                                              : QStringLiteral("showshare.png"));
        // The label starts 4 after the icon of 22, and 26 + 76 fills the 102 that layOutControls
        // gives this button.
        c.text(QRectF(show.left() + 26, show.top(), 76, 22),
               QCoreApplication::translate("vyoGraphicsRectItem", "Show source"), Qt::AlignLeft | Qt::AlignVCenter);
    });
}

void ChannelItemPainter::paintMirrorBar(const Context &c, Outcome &outcome)
{
    c.bar(QStringLiteral("airplaybg.png"), [&] {
        paintCommonButtons(c);
        const QString clip = c.state.mirrorClip ? QStringLiteral("airplayclip_check") : QStringLiteral("airplayclip");
        // The checked picture takes a suffix without an underscore, giving
        // "airplayclip_checkhover.png" against "airplayclip_hover.png".
        c.button(AirPlayClipButton, clip, c.state.mirrorClip ? QStringLiteral("hover") : QStringLiteral("_hover"));
        c.picture(c.rect(AirPlaySettingsButton), c.hover.isSet(AirPlaySettingsButton)
                                                     ? QStringLiteral("sethoverbk.png")
                                                     : QStringLiteral("cameraset.png"));
    });
    // Asks for the tip to be hidden at each paint with the button unlit, whether or not it was
    // shown.
    if (!c.hover.isSet(AirPlayClipButton)) {
        outcome.tip = hideTip();
        return;
    }
    // Requests the tip once per stay on the button; later paints leave the outcome as it was
    // created until hideTip resets the flag.
    if (m_bClipTipShown)
        return;
    m_bClipTipShown = true;
    outcome.tip = Tip::Show;
    // The point is in item coordinates, like the rectangle it comes from.
    outcome.tipPoint = c.rect(AirPlayClipButton).center().toPoint();
}

// Resets the flag together with the request, so that the next hover over the clip button can ask
// for the tip again.
ChannelItemPainter::Tip ChannelItemPainter::hideTip()
{
    m_bClipTipShown = false;
    return Tip::Hide;
}
