#include "CustomSliderWithText.h"

#include <QApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

const int kSliderWidth = 442;
const char kHoverBorder[] = ":/surface/resources/surface/camerasetting/sliderborder.png";
const QColor kBarColour(QStringLiteral("#DEE6FF"));
const QColor kBarDisabledColour(QStringLiteral("#F5F6F7"));
const QColor kFillStart(QStringLiteral("#BDBBFF"));
const QColor kFillEnd(QStringLiteral("#AFBBFF"));
const QColor kHandleColour(QStringLiteral("#4257FF"));
const QColor kHandleDisabledColour(QStringLiteral("#E8EAED"));
const QColor kTextColour(QStringLiteral("#1F1F22"));
const QColor kTextDisabledColour(QStringLiteral("#C6C6C8"));

} // namespace

CustomSliderWithText::CustomSliderWithText(QWidget *parent, bool fillFromCentre, bool withTextArea,
                                           int textSpacing, const QSize &textAreaSize)
    : QWidget(parent)
    , m_bFillFromCentre(fillFromCentre)
    , m_bWithTextArea(withTextArea)
    , m_iTextSpacing(textSpacing)
    , m_textAreaSize(textAreaSize)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setCursor(Qt::PointingHandCursor);
    setContentsMargins(0, 0, 0, 0);
    setFixedWidth(kSliderWidth);
    setFixedHeight(m_bWithTextArea ? m_iTextSpacing + m_handleSize.height() + m_textAreaSize.height()
                                   : m_handleSize.height());
}

void CustomSliderWithText::setValue(int value)
{
    if (value == m_iValue)
        return;
    m_iValue = value;
    update();
    emit valueChanged(value);
}

void CustomSliderWithText::setRange(int minimum, int maximum)
{
    m_iMinimum = minimum;
    m_iMaximum = maximum;
    update();
}

void CustomSliderWithText::setRadius(int radius)
{
    m_iRadius = radius;
    update();
}

void CustomSliderWithText::setSliderDisabled(bool disabled)
{
    m_bDisabled = disabled;
    update();
}

void CustomSliderWithText::setHovered(bool hovered)
{
    if (m_bDisabled)
        return;
    m_bHovered = hovered;
    update();
}

QRectF CustomSliderWithText::barRect() const
{
    const int top = m_bWithTextArea ? (m_handleSize.height() - m_iBarHeight) / 2 : (height() - m_iBarHeight) / 2;
    return QRectF(0, top, width(), m_iBarHeight);
}

QRectF CustomSliderWithText::trackRect() const
{
    const int halfHandle = m_handleSize.width() / 2;
    return barRect().adjusted(halfHandle, 0, -halfHandle, 0);
}

double CustomSliderWithText::stepWidth() const
{
    if (!hasRange())
        return 0.0;
    return double(width() - m_handleSize.width()) / (m_iMaximum - m_iMinimum);
}

double CustomSliderWithText::centreOf(int value) const
{
    return m_handleSize.width() / 2 + stepWidth() * (value - m_iMinimum);
}

double CustomSliderWithText::handleCentre() const
{
    if (m_bDragging)
        return m_dHandleCentre;
    return hasRange() ? centreOf(m_iValue) : m_handleSize.width() / 2;
}

void CustomSliderWithText::moveHandleTo(double centre)
{
    const QRectF track = trackRect();
    m_dHandleCentre = qBound(track.left(), centre, track.right());
    takeValueFromHandle();
    repaint();
}

// The nearer end of the step interval holding the handle's centre; exactly
// halfway goes up.
void CustomSliderWithText::takeValueFromHandle()
{
    const double step = stepWidth();
    if (step <= 0.0)
        return;
    const double steps = (m_dHandleCentre - m_handleSize.width() / 2) / step;
    if (steps < 0.0 || steps > m_iMaximum - m_iMinimum)
        return;
    const double whole = std::floor(steps);
    const int value = m_iMinimum + int(whole) + (steps - whole < 0.5 ? 0 : 1);
    if (value == m_iValue)
        return;
    m_iValue = value;
    emit valueChanged(value);
    if (m_bDragging)
        emit sliderMoved(value);
}

QRectF CustomSliderWithText::handleRect(double centre) const
{
    const double centreY = m_handleSize.height() / 2;
    return QRectF(centre - m_handleSize.width() / 2.0, centreY - m_handleSize.height() / 2.0, m_handleSize.width(),
                  m_handleSize.height());
}

void CustomSliderWithText::mousePressEvent(QMouseEvent *event)
{
    if (m_bDisabled || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_lastMousePos = event->pos();
    m_dHandleCentre = handleCentre();
    if (handleRect(m_dHandleCentre).contains(event->pos()))
        m_bPressedOnHandle = true;
    event->accept();
}

void CustomSliderWithText::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_bDisabled && m_bPressedOnHandle) {
        m_bDragging = true;
        const int x = event->pos().x();
        if (x >= 0 && x <= width()) {
            moveHandleTo(m_dHandleCentre + x - m_lastMousePos.x());
            m_lastMousePos = event->pos();
        }
    }
    QWidget::mouseMoveEvent(event);
}

void CustomSliderWithText::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_bDisabled && event->button() == Qt::LeftButton) {
        if (m_bPressedOnHandle) {
            if (m_bDragging) {
                moveHandleTo(m_dHandleCentre + event->pos().x() - m_lastMousePos.x());
                m_bDragging = false;
                emit sliderReleased();
            }
            m_bPressedOnHandle = false;
        } else if (event->pos().x() - m_lastMousePos.x() < QApplication::startDragDistance()) {
            // A press beside the handle: a click on the track.
            moveHandleTo(event->pos().x());
        }
    }
    QWidget::mouseReleaseEvent(event);
}

void CustomSliderWithText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);

    const QRectF bar = barRect();
    const double centre = handleCentre();

    painter.setBrush(m_bDisabled ? kBarDisabledColour : kBarColour);
    painter.drawRoundedRect(QRectF(rect()), m_iRadius, m_iRadius);

    if (!m_bDisabled && m_iValue != 0 && hasRange()) {
        double from = bar.left();
        double to = centre;
        if (m_bFillFromCentre) {
            const double middle = centreOf((m_iMaximum + m_iMinimum) / 2);
            from = qMin(middle, centre);
            to = qMax(middle, centre);
        }
        const QRectF fill(from, bar.top(), to - from, bar.height());
        QLinearGradient gradient(fill.topLeft(), fill.bottomRight());
        gradient.setColorAt(0, kFillStart);
        gradient.setColorAt(1, kFillEnd);
        painter.setBrush(gradient);
        painter.drawRoundedRect(fill, m_iRadius, m_iRadius);
    }

    if (!m_strText.isEmpty()) {
        QFont font = painter.font();
        font.setPixelSize(12);
        painter.setFont(font);
        painter.setPen(m_bDisabled ? kTextDisabledColour : kTextColour);
        painter.drawText(QRect(16, 10, width() - 32, 16), Qt::AlignLeft | Qt::AlignVCenter, m_strText);
        painter.setPen(Qt::NoPen);
    }

    painter.setBrush(m_bDisabled ? kHandleDisabledColour : kHandleColour);
    painter.drawRoundedRect(handleRect(centre), m_iRadius, m_iRadius);

    if (m_bHovered)
        painter.drawPixmap(rect(), QPixmap(QLatin1String(kHoverBorder)));
}
