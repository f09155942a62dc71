#pragma once

#include "studiodesk/cameraset/CameraSetSliderInfo.h"

#include <QString>
#include <QVector>

// What each kind of adjustment row of the camera settings window is: its
// key in the window, icon, range, typing pattern and starting value. The
// caption and whether the bar grows from the middle are the page's choice.
class CameraSetSliderTable
{
public:
    struct Row
    {
        CameraSetSliderType type;
        const char *key;
        const char *icon;   // %1: the window's resource folder
        int min;
        int max;
        int start;
        const char *pattern;
    };

    // Null outside the thirteen kinds.
    static const Row *row(CameraSetSliderType type);
    // The kind whose key this is, compared case-sensitively; none for no key.
    static CameraSetSliderType typeOfKey(const QString &key);
    // The rows of a page, in page order: the key that files the row, its
    // caption (translated in the window's context) and whether its bar
    // grows from the middle.
    struct PageRow
    {
        const char *key;
        const char *caption;
        CameraSetSliderType type;
        bool bidirectional;
    };
    enum class Page { TouchUp, GreenScreen, More };
    // "Touch Up" has three levels and lipstick in a Chinese interface, one
    // level and lipstick in others.
    static QVector<PageRow> pageRows(Page page, bool chinese);

    // A kind outside the table gets the defaults: no icon, no pattern, 0 to 100.
    static CameraSetSliderInfo info(CameraSetSliderType type, const QString &caption, bool bidirectional,
                                    const QString &resourceDir);
};
