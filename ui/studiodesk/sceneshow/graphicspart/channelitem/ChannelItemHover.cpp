/*
 * Tracks which control of a channel item is lit and which popup is open, from the area code the
 * pointer is over. hover starts from a cleared state, so at most one button is lit at a time. Both
 * hover and clearButtons compare a copy taken beforehand with the result, which tells the caller
 * whether a redraw is worthwhile.
 */
#include "ChannelItemHover.h"

#include <algorithm>
#include <iterator>

bool ChannelItemHover::hover(int area)
{
    const ChannelItemHover before = *this;
    clear();
    switch (area) {
    case VolumeButton:
        m_bFlags[VolumeButton] = true;
        m_bVolumeBarShown = true;
        break;
    // The popup holds itself open once the pointer has left its button, but the button is no
    // longer lit.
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
    return !sameAs(before);
}

void ChannelItemHover::clear()
{
    std::fill(std::begin(m_bFlags), std::end(m_bFlags), false);
    m_bVolumeBarShown = false;
    m_bSpeedMenuShown = false;
}

bool ChannelItemHover::clearButtons()
{
    const ChannelItemHover before = *this;
    for (int area : {PreviousPage, NextPage, CameraSettingsButton, ShowSourceButton, MaximizeButton,
                     BringToTopButton, CircleShapeButton, RectShapeButton, AirPlayClipButton, AirPlaySettingsButton})
        m_bFlags[area] = false;
    return !sameAs(before);
}

bool ChannelItemHover::sameAs(const ChannelItemHover &other) const
{
    return std::equal(std::begin(m_bFlags), std::end(m_bFlags), std::begin(other.m_bFlags))
           && m_bVolumeBarShown == other.m_bVolumeBarShown && m_bSpeedMenuShown == other.m_bSpeedMenuShown;
}

bool ChannelItemHover::isSet(int area) const
{
    // Guards the array index; NoArea passes and reads a flag that is never set.
    if (area < 0 || area > BringToTopButton)
        return false;
    return m_bFlags[area];
}
