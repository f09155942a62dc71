/*
 * Adds click detection to QSlider by comparing the press and release points of the left button.
 * The base class handles both events first, so normal slider behaviour is kept and the signal
 * comes after it.
 */
#include "widgets/CustomSlider.h"

#include <QMouseEvent>

namespace {
const int kClickDistance = 5;
} // namespace

CustomSlider::CustomSlider(QWidget *parent)
    : QSlider(parent)
{
}

CustomSlider::CustomSlider(Qt::Orientation orientation, QWidget *parent)
    : QSlider(orientation, parent)
{
}

void CustomSlider::mousePressEvent(QMouseEvent *event)
{
    QSlider::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    m_bPressed = true;
    m_pressPos = event->pos();
}

void CustomSlider::mouseReleaseEvent(QMouseEvent *event)
{
    QSlider::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !m_bPressed)
        return;
    m_bPressed = false;
    m_releasePos = event->pos();
    // A drag, or a slider without width to measure against.
    if ((m_releasePos - m_pressPos).manhattanLength() >= kClickDistance || width() <= 0)
        return;
    // For a width of 200 and a range of 0 to 100, x = 51 gives 25.5; adding 0.5 before the cut to
    // int makes it 26.
    double value = double(m_releasePos.x()) / width() * (maximum() - minimum()) + minimum();
    if (value > maximum())
        value = maximum();
    else if (value < minimum())
        value = minimum();
    else
        value += 0.5;
    emit signalClickValue(int(value));
}
