#pragma once

#include <QMetaType>

// The kinds of adjustment rows of the camera settings window.
enum CameraSetSliderType {
    CameraSetSliderNone = 0,
    CameraSetSliderBeauty = 1,   // one level for all three, outside the Chinese interface
    CameraSetSliderGrinding = 2,
    CameraSetSliderWhiten = 3,
    CameraSetSliderThinFace = 4,
    CameraSetSliderLipstick = 5,
    CameraSetSliderTransparency = 6,
    CameraSetSliderZoom = 7,
    CameraSetSliderSaturation = 8,
    CameraSetSliderContrast = 9,
    CameraSetSliderBrightness = 10,
    CameraSetSliderSimilarity = 11,
    CameraSetSliderSmoothness = 12,
    CameraSetSliderKeyColor = 13
};
Q_DECLARE_METATYPE(CameraSetSliderType)
