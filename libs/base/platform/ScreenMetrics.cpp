#include "ScreenMetrics.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {
constexpr double kBaseDpi = 96.0;
}

double ScreenMetrics::dpiScale(const QScreen *screen)
{
    if (!screen || screen->logicalDotsPerInch() <= 0)
        return 1.0;
    return screen->logicalDotsPerInch() / kBaseDpi;
}

double ScreenMetrics::dpiScale(const QWidget *widget)
{
    return dpiScale(screenOf(widget));
}

double ScreenMetrics::devicePixelRatio(const QScreen *screen)
{
    return screen ? screen->devicePixelRatio() : 1.0;
}

QScreen *ScreenMetrics::screenOf(const QWidget *widget)
{
    if (!widget)
        return QGuiApplication::primaryScreen();
    const QPoint centre = widget->mapToGlobal(widget->rect().center());
    if (QScreen *screen = QGuiApplication::screenAt(centre))
        return screen;
    if (QScreen *screen = widget->screen())
        return screen;
    return QGuiApplication::primaryScreen();
}

QScreen *ScreenMetrics::screenAt(const QPoint &globalPos)
{
    if (QScreen *screen = QGuiApplication::screenAt(globalPos))
        return screen;
    return QGuiApplication::primaryScreen();
}

QRect ScreenMetrics::availableGeometry(const QPoint &globalPos)
{
    const QScreen *screen = screenAt(globalPos);
    return screen ? screen->availableGeometry() : QRect();
}
