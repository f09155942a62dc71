#pragma once

#include "studiodesk/cameraset/CameraSetSliderType.h"

#include <QString>

// What one adjustment row of the camera settings window is built from.
struct CameraSetSliderInfo
{
    CameraSetSliderType type = CameraSetSliderNone;
    QString strTitle;
    QString strIconPath;
    int iMin = 0;
    int iMax = 100;
    int iValue = 0;
    bool bBidirectional = false;   // the bar grows from the middle of the range
    QString strRegExp;   // a typed value must match it as a whole
};
