#include "SkinSliderBase.h"

#include <QApplication>
#include <QMouseEvent>

SkinSliderBase::SkinSliderBase(const QString &skinFolder, const QColor &valueColor, QSize handleSize,
                               QWidget *parent)
    : QWidget(parent)
    , m_skinFolder(skinFolder)
    , m_handleSize(handleSize)
    , m_valueColor(valueColor)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setCursor(Qt::PointingHandCursor);
    setContentsMargins(0, 0, 0, 0);
}

void SkinSliderBase::setRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
    update();
}

void SkinSliderBase::setValue(int value)
{
    // A typed or stored value outside the range reaches the slider's users clamped.
    if (m_minimum <= m_maximum)
        value = qBound(m_minimum, value, m_maximum);
    if (value == m_value)
        return;
    m_value = value;
    update();
    emit valueChanged(value);
}

QString SkinSliderBase::skinFile(const QString &name) const
{
    QString folder = m_skinFolder;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + name + QStringLiteral(".svg");
}

QRectF SkinSliderBase::handleRect() const
{
    return QRectF(m_handleX - halfHandle(), 0, m_handleSize.width(), m_handleSize.height());
}

double SkinSliderBase::handleCentre() const
{
    return m_dragging ? m_handleX : halfHandle() + m_stepWidth * (m_value - m_minimum);
}

void SkinSliderBase::setTrack(const QRectF &track, double stepWidth)
{
    m_track = track;
    m_stepWidth = stepWidth;
}

void SkinSliderBase::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !takesMouse()) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_lastPos = event->pos();
    m_pressPos = event->pos();
    if (handleRect().contains(event->pos()))
        m_pressed = true;
    event->accept();
}

void SkinSliderBase::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressed) {
        emit sliderMoving(true);
        m_dragging = true;
        if (event->pos().x() >= 0 && event->pos().x() <= width()) {
            updateState(event->pos());
            m_lastPos = event->pos();
        }
    }
    QWidget::mouseMoveEvent(event);
}

// A release off the handle that did not travel to the right jumps there.
void SkinSliderBase::mouseReleaseEvent(QMouseEvent *event)
{
    if (takesMouse()) {
        if (m_pressed) {
            if (m_dragging) {
                updateState(event->pos());
                m_dragging = false;
                emit sliderMoving(false);
            }
            m_pressed = false;
        } else if (event->pos().x() - m_pressPos.x() < QApplication::startDragDistance()) {
            m_handleX = qBound(m_track.left(), double(event->pos().x()), m_track.right());
            updateValue();
            update();
        }
    }
    QWidget::mouseReleaseEvent(event);
}

void SkinSliderBase::updateState(QPoint position)
{
    m_handleX = qBound(m_track.left(), m_handleX + position.x() - m_lastPos.x(), m_track.right());
    updateValue();
    update();
}

void SkinSliderBase::updateValue()
{
    const int steps = m_maximum - m_minimum;
    if (steps <= 0)
        return;
    int newValue = m_value;
    for (int i = 0; i < steps; ++i) {
        const double left = halfHandle() + m_stepWidth * i;
        const double right = halfHandle() + m_stepWidth * (i + 1);
        if (left <= m_handleX && m_handleX <= right) {
            newValue = m_handleX - left < right - m_handleX ? m_minimum + i : m_minimum + i + 1;
            break;
        }
    }
    if (newValue == m_value)
        return;
    m_value = newValue;
    emit valueChanged(newValue);
    if (m_dragging)
        emit sliderMoved(newValue);
}
