#pragma once

// The codes of what lies under a point of a channel item: the eight anchors,
// the tool-bar controls, the two popups, the bar itself and nothing. The
// canvas reads a grabbed anchor as its drag direction.
class ChannelItemHitArea
{
public:
    enum ItemHitArea
    {
        LeftTop = 0,
        Top = 1,
        RightTop = 2,
        Right = 3,
        RightBottom = 4,
        Bottom = 5,
        LeftBottom = 6,
        Left = 7,
        PreviousPage = 9,
        NextPage = 10,
        PlayPause = 11,
        ProgressSlider = 12,
        VolumeButton = 13,
        VolumeBar = 14,
        LoopButton = 15,
        SpeedButton = 16,
        SpeedMenu = 17,
        CameraSettingsButton = 18,
        ShowSourceButton = 22,
        MaximizeButton = 23,
        CircleShapeButton = 24,
        RectShapeButton = 25,
        AirPlayClipButton = 26,
        AirPlaySettingsButton = 27,
        ControlBar = 28,
        NoArea = 29,
        BringToTopButton = 30,
    };

    static const int AreaCount = BringToTopButton + 1;
};
