#pragma once

#include <QRectF>
#include <QTransform>

#include <optional>

class QScrollBar;
class QSize;

namespace VyoPainterBase {

// The scene's scale in the board widget: the window fitted to the widget
// (turned by the board's angle), a zoom ratio, or the window stretched over
// the widget; and the scene area the widget shows. It computes the scales;
// the view sets its transform. Interface thread only.
class BoardZoom
{
public:
    double xScale() const { return m_xScale; }
    double yScale() const { return m_yScale; }

    // The window fitted to the size whatever its aspect. A transform to set
    // whole when the current one turns or inverts; none when the view is to
    // reset its transform and scale by the scales.
    std::optional<QTransform> fit(const QTransform &current, double angle, const QRectF &window, const QSize &size);
    // Stores a zoom ratio for both axes; false for one that is not finite
    // and positive.
    bool setRatio(double ratio);
    // The scales that stretch the window over the size (0 for an empty
    // side).
    void stretch(const QRectF &window, const QSize &size);

    // What a zoomed widget of the size shows from the top of its page.
    QRectF zoomedArea(const QSize &size, double pageTop) const;
    // The area stored in scene terms while valid, else the window.
    QRectF storedArea(const QRectF &window) const { return m_areaValid ? m_area : window; }
    void storeArea(const QRectF &sceneArea, bool valid);

    // Scroll bars that stay at their minimum, whatever their range.
    static void pinScrollBars(QScrollBar *horizontal, QScrollBar *vertical);

private:
    double m_xScale = 1.0;
    double m_yScale = 1.0;
    QRectF m_area;
    bool m_areaValid = false;
};

} // namespace VyoPainterBase
