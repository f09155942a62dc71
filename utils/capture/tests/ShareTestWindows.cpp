#include "ShareTestWindows.h"

#include <QPalette>

namespace ShareTestWindows {

std::unique_ptr<QWidget> colourWindow(const QColor &colour, const QRect &geometry)
{
    auto window = std::make_unique<QWidget>();
    window->setWindowFlag(Qt::FramelessWindowHint);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, colour);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    window->setGeometry(geometry);
    window->show();
    return window;
}

void recolour(QWidget &window, const QColor &colour)
{
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, colour);
    window.setPalette(palette);
    window.update();
}

bool areaIs(const QImage &picture, const QRect &area, const QColor &colour)
{
    if (!picture.rect().contains(area))
        return false;
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            const QPoint point(area.left() + area.width() * i / 4, area.top() + area.height() * j / 4);
            if (picture.pixelColor(point).rgb() != colour.rgb())
                return false;
        }
    }
    return true;
}

} // namespace ShareTestWindows
