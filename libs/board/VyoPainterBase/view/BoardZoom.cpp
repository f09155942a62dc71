/*
 * Computes the scales between a board window and its widget, and keeps the scene area on show.
 * Fitting, stretching and setting a ratio overwrite the same pair of scales, so the last call
 * decides what the zoomed area is computed from.
 */
#include "BoardZoom.h"

#include <QScrollBar>
#include <QSize>

#include <cmath>

namespace VyoPainterBase {

std::optional<QTransform> BoardZoom::fit(const QTransform &current, double angle, const QRectF &window,
                                         const QSize &size)
{
    if (!current.isRotating() && !current.isInvertible()) {
        stretch(window, size);
        return std::nullopt;
    }
    QTransform turned;
    turned.rotate(angle, Qt::ZAxis);
    // Measured after turning, because a quarter turn swaps the sides: a 1000 by 500 window counts
    // as 500 by 1000.
    stretch(turned.mapRect(window), size);
    turned.scale(m_xScale, m_yScale);
    return turned;
}

bool BoardZoom::setRatio(double ratio)
{
    // NaN and infinity are refused too, and the earlier scales stay.
    if (!std::isfinite(ratio) || ratio <= 0.0)
        return false;
    m_xScale = m_yScale = ratio;
    return true;
}

void BoardZoom::stretch(const QRectF &window, const QSize &size)
{
    m_xScale = window.width() > 0 ? size.width() / window.width() : 0.0;
    m_yScale = window.height() > 0 ? size.height() / window.height() : 0.0;
}

// At scale 2, a widget 800 pixels wide shows 400 units. A scale of 0 gives an empty side instead
// of a division by zero.
QRectF BoardZoom::zoomedArea(const QSize &size, double pageTop) const
{
    const double width = m_xScale > 0 ? size.width() / m_xScale : 0.0;
    const double height = m_yScale > 0 ? size.height() / m_yScale : 0.0;
    return QRectF(0, pageTop, width, height);
}

void BoardZoom::storeArea(const QRectF &sceneArea, bool valid)
{
    m_area = sceneArea;
    m_areaValid = valid;
}

void BoardZoom::pinScrollBars(QScrollBar *horizontal, QScrollBar *vertical)
{
    for (QScrollBar *bar : {horizontal, vertical}) {
        QObject::connect(bar, &QScrollBar::valueChanged, bar, [bar](int value) {
            // setValue emits valueChanged again; the comparison ends that recursion.
            if (value != bar->minimum())
                bar->setValue(bar->minimum());
        });
        QObject::connect(bar, &QScrollBar::rangeChanged, bar, [bar](int min, int) { bar->setValue(min); });
    }
}

} // namespace VyoPainterBase
