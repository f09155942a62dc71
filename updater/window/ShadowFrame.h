#pragma once

class QWidget;

// The drawn shadow around the updater's frameless windows: ":/images/common/
// shadow.png" as a nine-part border image over the whole widget, 20-pixel
// borders in the picture and the widget, the middle parts stretched.
class ShadowFrame
{
public:
    static constexpr int Width = 20;

    // From the widget's paintEvent, after its own painting.
    static void paint(QWidget *widget);
};
