#pragma once

#include <QPoint>
#include <QRect>

class QScreen;
class QWidget;

// DPI and geometry queries of the display system.
class ScreenMetrics
{
public:
    // Logical DPI / 96 of the screen (1.0 when none).
    static double dpiScale(const QScreen *screen);
    static double dpiScale(const QWidget *widget);
    static double devicePixelRatio(const QScreen *screen);
    // The screen that shows the widget (its centre), or holds the point; the
    // primary screen when none does.
    static QScreen *screenOf(const QWidget *widget);
    static QScreen *screenAt(const QPoint &globalPos);
    static QRect availableGeometry(const QPoint &globalPos);
};
