#pragma once

#include "studiodesk/CameraSettings.h"

#include <QString>

// The numbers a stored camera look shows in the camera settings window's
// rows: texts read as decimal numbers (anything else counts as 0), every
// value held within its row's range with a log line when it was outside.
// Outside a Chinese interface the one beauty level stands for all three.
struct CameraSetShownLook
{
    int transparency = 0;   // percent; the picture's opacity is (100 - it) / 100
    int zoom = 0;
    int saturation = 0;
    int contrast = 0;
    int brightness = 0;
    int beauty = 0;
    int grinding = 0;
    int whiten = 0;
    int thinFace = 0;
    int lipstick = 0;
    int similarity = 1;
    int smoothness = 1;
    int colorReduce = 1;

    static CameraSetShownLook of(const CameraSettings &look, bool chinese);
    // A stored number within min to max; field names it in the log.
    static int number(const QString &text, const char *field, int min, int max);
};
