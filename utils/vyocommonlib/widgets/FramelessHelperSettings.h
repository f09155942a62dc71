#pragma once

// What one FramelessHelper lets its widgets do.
struct FramelessHelperSettings
{
    bool widgetMovable = true;
    bool widgetResizable = true;
    bool rubberBandOnResize = false;
    bool rubberBandOnMove = false;
    bool dragLeft = true;
    bool dragTop = true;
    bool dragRight = true;
    bool dragBottom = true;
};

// Grab bands shared by every FramelessHelper of the process, so all
// frameless windows agree on them; GUI thread only.
struct FramelessSharedValues
{
    unsigned int borderWidth = 5;
    unsigned int titleHeight = 50;
    bool rightBottomAreaResize = false;
    unsigned int rightBottomAreaExtraPix = 10;

    static FramelessSharedValues &instance();
};
