#include "NewHorizontalSlider.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

NewHorizontalSlider::NewHorizontalSlider(QSize size, QSize handleSize, bool bidirectional, QWidget *parent)
    : QWidget(parent)
    , m_bidirectional(bidirectional)
    , m_sliderSize(size)
    , m_handleSize(handleSize)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setCursor(Qt::PointingHandCursor);
    setContentsMargins(0, 0, 0, 0);
    setFixedSize(m_sliderSize);
    const int halfHandle = m_handleSize.width() / 2;
    m_track = QRectF(halfHandle, 0, m_sliderSize.width() - 2 * halfHandle, m_sliderSize.height());
}

void NewHorizontalSlider::setRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
    update();
}

void NewHorizontalSlider::setValue(int value)
{
    // A typed value outside the range reaches the slider's users clamped.
    value = qBound(m_minimum, value, m_maximum);
    if (value == m_value)
        return;
    m_value = value;
    update();
    emit valueChanged(value);
}

void NewHorizontalSlider::setSliderEnabled(bool enabled)
{
    m_enabled = enabled;
    update();
}

QString NewHorizontalSlider::skin(const char *name) const
{
    QString folder = m_skinFolder;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + QLatin1String(name) + (m_enabled ? QString() : QStringLiteral("_disabled")) + QLatin1String(".svg");
}

QRectF NewHorizontalSlider::handleRect() const
{
    const int halfHandle = m_handleSize.width() / 2;
    return QRectF(m_handleX - halfHandle, 0, m_handleSize.width(), m_handleSize.height());
}

void NewHorizontalSlider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);

    const QRect groove(QPoint(0, 0), m_sliderSize);
    const int halfHandle = m_handleSize.width() / 2;
    m_track = QRectF(groove).adjusted(halfHandle, 0, -halfHandle, 0);

    QImage image(m_sliderSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter imagePainter(&image);
    imagePainter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QSvgRenderer(skin(m_bidirectional ? "groove_bidirection" : "groove")).render(&imagePainter, QRectF(groove));

    const int steps = m_maximum - m_minimum;
    m_stepWidth = steps != 0 ? m_track.width() / steps : 0.0;
    const double handleX = m_dragging ? m_handleX : halfHandle + m_stepWidth * (m_value - m_minimum);

    QRectF tint(image.rect());
    tint.setRight(tint.left() + handleX);
    if (m_bidirectional) {
        const int mid = (m_minimum + m_maximum) / 2;
        const double middleX = halfHandle + m_stepWidth * (mid - m_minimum);
        QRectF middle(image.rect());
        middle.setRight(middle.left() + middleX);
        if (m_value < mid)
            tint = QRectF(tint.right(), tint.top(), middle.right() - tint.right(), tint.height());
        else
            tint = QRectF(middle.right(), tint.top(), tint.right() - middle.right() - halfHandle, tint.height());
    }
    imagePainter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    imagePainter.fillRect(tint, m_enabled ? m_valueColor : m_disabledColor);
    imagePainter.end();

    painter.drawImage(groove, image);
    m_handleX = handleX;
    QSvgRenderer(skin("handle")).render(&painter, handleRect());
}

void NewHorizontalSlider::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_enabled) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_lastPos = event->pos();
    m_pressPos = event->pos();
    if (handleRect().contains(event->pos()))
        m_pressed = true;
    event->accept();
}

void NewHorizontalSlider::mouseMoveEvent(QMouseEvent *event)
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

void NewHorizontalSlider::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_enabled) {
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

void NewHorizontalSlider::updateState(QPoint position)
{
    m_handleX = qBound(m_track.left(), m_handleX + position.x() - m_lastPos.x(), m_track.right());
    updateValue();
    update();
}

void NewHorizontalSlider::updateValue()
{
    const int steps = m_maximum - m_minimum;
    if (steps == 0)
        return;
    const int halfHandle = m_handleSize.width() / 2;
    int newValue = m_value;
    for (int i = 0; i < steps; ++i) {
        const double left = halfHandle + m_stepWidth * i;
        const double right = halfHandle + m_stepWidth * (i + 1);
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
