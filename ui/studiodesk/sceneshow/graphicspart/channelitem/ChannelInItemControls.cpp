#include "ChannelInItemControls.h"

#include "channelmanager/customslideritem/CustomSliderItem.h"
#include "sceneshow/graphicspart/CustomSpeedMenuItem.h"
#include "sceneshow/graphicspart/CustomVolumeBarItem.h"

#include <QColor>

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
