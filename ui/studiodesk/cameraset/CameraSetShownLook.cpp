/*
 * Turns a stored look into numbers the rows can hold. The text fields go to number() as they are,
 * and the whole-number fields are first turned into text, so one place does the parsing, the
 * clamping and the logging. No input makes the conversion fail: a bad field ends up at a value
 * inside its range.
 */
#include "CameraSetShownLook.h"

#include <QDebug>

// The fraction is cut off, not rounded, so "12.9" gives 12.
int CameraSetShownLook::number(const QString &text, const char *field, int min, int max)
{
    bool ok = false;
    const int value = int(text.toDouble(&ok));
    if (!ok) {
        // Empty text takes the same fallback as unreadable text, but without a log line.
        if (!text.isEmpty())
            qWarning() << "AAAAA--CameraSetShownLook: not a number in" << field << text;
        // The fallback 0 is clamped too, because some ranges leave it out: with 1 to 1000 the
        // result is 1.
        return qBound(min, 0, max);
    }
    if (value < min || value > max)
        qWarning() << "AAAAA--CameraSetShownLook:" << field << value << "outside" << min << "to" << max;
    return qBound(min, value, max);
}

CameraSetShownLook CameraSetShownLook::of(const CameraSettings &look, bool chinese)
{
    // A level of 120 is logged and becomes 100.
    const auto level = [](int value, const char *field) { return number(QString::number(value), field, 0, 100); };
    const auto key = [](int value, const char *field) { return number(QString::number(value), field, 1, 1000); };
    CameraSetShownLook shown;
    shown.transparency = number(look.alpha, "alpha", 0, 100);
    shown.zoom = number(look.zoom, "zoom", 0, 100);
    shown.saturation = number(look.saturation, "saturation", -50, 50);
    shown.contrast = number(look.contrast, "contrast", -50, 50);
    shown.brightness = number(look.brightness, "brightness", 0, 100);
    shown.beauty = level(look.beauty, "beauty");
    shown.grinding = chinese ? level(look.grinding, "grinding") : shown.beauty;
    shown.whiten = chinese ? level(look.whiten, "whiten") : shown.beauty;
    shown.thinFace = chinese ? level(look.thinface, "thinface") : shown.beauty;
    shown.lipstick = level(look.lipstick, "lipstick");
    shown.similarity = key(look.similarity, "similarity");
    shown.smoothness = key(look.smoothness, "smoothness");
    shown.colorReduce = key(look.colorreduce, "colorreduce");
    return shown;
}
