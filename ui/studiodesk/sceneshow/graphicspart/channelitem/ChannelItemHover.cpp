#include "ChannelItemHover.h"

#include <algorithm>
#include <iterator>

void ChannelItemHover::hover(int area)
{
    clear();
    switch (area) {
    case VolumeButton:
        m_bFlags[VolumeButton] = true;
        m_bVolumeBarShown = true;
        break;
    case VolumeBar:
        m_bVolumeBarShown = true;
        break;
    case SpeedButton:
        m_bFlags[SpeedButton] = true;
        m_bSpeedMenuShown = true;
        break;
    case SpeedMenu:
        m_bSpeedMenuShown = true;
        break;
    case PreviousPage:
    case NextPage:
    case PlayPause:
    case LoopButton:
    case CameraSettingsButton:
    case ShowSourceButton:
    case MaximizeButton:
    case CircleShapeButton:
    case RectShapeButton:
    case AirPlayClipButton:
    case AirPlaySettingsButton:
    case BringToTopButton:
        m_bFlags[area] = true;
        break;
    default:
        break;
    }
}

void ChannelItemHover::clear()
{
    std::fill(std::begin(m_bFlags), std::end(m_bFlags), false);
    m_bVolumeBarShown = false;
    m_bSpeedMenuShown = false;
}

void ChannelItemHover::clearButtons()
{
    for (int area : {PreviousPage, NextPage, CameraSettingsButton, ShowSourceButton, MaximizeButton,
                     BringToTopButton, CircleShapeButton, RectShapeButton, AirPlayClipButton, AirPlaySettingsButton})
        m_bFlags[area] = false;
}

bool ChannelItemHover::isSet(int area) const
{
    if (area < 0 || area > BringToTopButton)
        return false;
    return m_bFlags[area];
}
