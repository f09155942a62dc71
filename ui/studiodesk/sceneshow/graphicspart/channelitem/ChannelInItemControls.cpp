/*
 * Builds the progress slider, volume bar and speed menu hidden, then passes pointer events to
 * whichever of them a hit area names. The area picks the control and the phase picks its press,
 * move or release handler, with the point handed on unchanged. create has to run before hideAll,
 * which uses the pointers unchecked; routing before create does nothing, because a null control is
 * skipped.
 */
#include "ChannelInItemControls.h"

#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelItemHitArea.h"

#include "studiodesk/channelmanager/customslideritem/CustomSliderItem.h"
#include "studiodesk/sceneshow/graphicspart/CustomSpeedMenuItem.h"
#include "studiodesk/sceneshow/graphicspart/CustomVolumeBarItem.h"

#include <QColor>

// Meant for one call per object: a second call would overwrite the pointers while the earlier
// controls remain children of the item, out of reach of hideAll and route.
void ChannelInItemControls::create(QGraphicsItem *item)
{
    const QString folder = QStringLiteral(":/surface/resources/surface/channel/slideritem3/");
    const QColor progress(QStringLiteral("#353538"));

    m_pProgressSlider = new CustomSliderItem(QRectF(0, 0, 70, 12), folder, QSize(7, 12), 4, item);
    m_pProgressSlider->setClickSetsValue(false);
    m_pProgressSlider->setProgressColor(progress);
    m_pProgressSlider->hide();
    m_pProgressSlider->setSvgHandle(false);
    m_pProgressSlider->setHoverCursor(false);
    m_pProgressSlider->setPos(26, 91);
    m_pProgressSlider->setRange(0, 100);
    m_pProgressSlider->setValue(30);

    m_pVolumeBar = new CustomVolumeBarItem(QRectF(0, 0, 12, 113), folder, QSize(12, 13), 4, item);
    m_pVolumeBar->setClickSetsValue(false);
    m_pVolumeBar->setProgressColor(progress);
    m_pVolumeBar->setTopDown(false);
    m_pVolumeBar->setSvgHandle(false);
    m_pVolumeBar->setHoverCursor(false);
    m_pVolumeBar->hide();
    m_pVolumeBar->setRange(0, 100);

    m_pSpeedMenu = new CustomSpeedMenuItem(QRectF(0, 0, 66, 166), item);
    m_pSpeedMenu->hide();
}

void ChannelInItemControls::hideAll()
{
    m_pProgressSlider->hide();
    m_pVolumeBar->hide();
    m_pSpeedMenu->hide();
}

namespace {

// Works for any control class that has the three handlers under these names, so the controls need
// no common base type here.
template <typename Control>
void routeTo(Control *control, ChannelInItemControls::Phase phase, const QPointF &point)
{
    if (!control)
        return;
    switch (phase) {
    case ChannelInItemControls::Phase::Press:
        control->handleCustomMousePress(point);
        return;
    case ChannelInItemControls::Phase::Move:
        control->handleCustomMouseMove(point);
        return;
    case ChannelInItemControls::Phase::Release:
        control->handleCustomeMouseRelease(point);
        return;
    }
}

} // namespace

void ChannelInItemControls::route(int area, Phase phase, const QPointF &point)
{
    if (area == ChannelItemHitArea::ProgressSlider)
        routeTo(m_pProgressSlider, phase, point);
    else if (area == ChannelItemHitArea::VolumeBar)
        routeTo(m_pVolumeBar, phase, point);
    else if (area == ChannelItemHitArea::SpeedMenu)
        routeTo(m_pSpeedMenu, phase, point);
}
