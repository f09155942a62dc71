/*
 * Mirrors the vertical scroll bar of a scroll area in a separate bar that floats above it and
 * takes no room in the layout. Range and value arrive through signals of the area's own bar, and
 * dragging this one writes the value back. An event filter on the area decides when the bar shows
 * and when it is placed again.
 */
#include "OverlayScrollBar.h"

#include <QCursor>
#include <QEvent>
#include <QScrollArea>

OverlayScrollBar::OverlayScrollBar(QScrollArea *area, QWidget *parent, const QString &styleSheet,
                                   Placement placement)
    : QScrollBar(Qt::Vertical, parent)
    , m_area(area)
    , m_placement(std::move(placement))
{
    setStyleSheet(styleSheet);
    // A new QScrollBar has the range 0 to 99, which hasRange would take for something to scroll
    // before the area reports its real range.
    setRange(0, 0);
    hide();
    QScrollBar *own = area->verticalScrollBar();
    connect(own, &QScrollBar::rangeChanged, this, &QScrollBar::setRange);
    // Both directions compare before setting, so a change makes one trip to the other bar and
    // stops there.
    connect(own, &QScrollBar::valueChanged, this, [this](int value) {
        if (this->value() != value)
            setValue(value);
    });
    connect(this, &QScrollBar::valueChanged, area, [own](int value) {
        if (own->value() != value)
            own->setValue(value);
    });
    area->installEventFilter(this);
}

bool OverlayScrollBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_area)
        return QScrollBar::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Enter:
        if (hasRange()) {
            show();
            raise();
        }
        break;
    // Moving from the area onto this bar also sends the area a Leave, because the bar lies on top
    // of it. The global cursor position is therefore tested against both rectangles before hiding.
    case QEvent::Leave: {
        const QPoint cursor = QCursor::pos();
        const QRect area(m_area->mapToGlobal(QPoint(0, 0)), m_area->size());
        const QRect bar(mapToGlobal(QPoint(0, 0)), size());
        if (!area.contains(cursor) && !bar.contains(cursor))
            hide();
        break;
    }
    case QEvent::Resize:
    case QEvent::Show:
        place();
        break;
    default:
        break;
    }
    return QScrollBar::eventFilter(watched, event);
}

// The area's geometry is in its parent's coordinates, so this bar must have the same parent. The
// page step, which sets the handle's length, is not among the connected signals and is copied here
// on resize and show.
void OverlayScrollBar::place()
{
    setGeometry(m_placement(m_area->geometry()));
    setPageStep(m_area->verticalScrollBar()->pageStep());
}

bool OverlayScrollBar::hasRange() const
{
    return maximum() > 0 && maximum() > minimum();
}
