#pragma once

#include <QRect>
#include <QScrollBar>

#include <functional>

class QScrollArea;

// A thin bar over a scroll area whose own bars are off: it follows the
// area's vertical bar both ways, shows while the pointer is over the area and
// there is something to scroll, hides once the pointer has left both, and
// keeps the place its owner gives for the area's geometry.
class OverlayScrollBar : public QScrollBar
{
public:
    using Placement = std::function<QRect(const QRect &area)>;

    // A child of parent (the area's parent), hidden until needed.
    OverlayScrollBar(QScrollArea *area, QWidget *parent, const QString &styleSheet, Placement placement);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();
    bool hasRange() const;

    QScrollArea *const m_area;
    const Placement m_placement;
};
