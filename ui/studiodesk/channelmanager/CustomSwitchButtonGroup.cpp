#include "CustomSwitchButtonGroup.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

const QSize kPillSize(94, 40);
const QColor kOutlineColour(QStringLiteral("#EBEBEB"));
const int kPillRadius = 12;

QPainterPath halfShade(const QRectF &roundEnd, const QRectF &body)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addRoundedRect(roundEnd, kPillRadius, kPillRadius);
    path.addRect(body);
    return path;
}

} // namespace

CustomSwitchButtonGroup::CustomSwitchButtonGroup(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(kPillSize);
    setMouseTracking(true);
    installEventFilter(this);
}

void CustomSwitchButtonGroup::setLeftButtonEnabled(bool enabled)
{
    m_bLeftEnabled = enabled;
    update();
}

void CustomSwitchButtonGroup::setRightButtonEnabled(bool enabled)
{
    m_bRightEnabled = enabled;
    update();
}

bool CustomSwitchButtonGroup::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched != this || (type != QEvent::Enter && type != QEvent::Leave && type != QEvent::MouseMove))
        return QWidget::eventFilter(watched, event);
    const QPoint pos = mapFromGlobal(QCursor::pos());
    if (m_leftRect.contains(pos)) {
        m_bLeftHovered = true;
        m_bRightHovered = false;
    } else if (m_rightRect.contains(pos)) {
        m_bLeftHovered = false;
        m_bRightHovered = true;
    } else {
        // The gap at the divider still counts for the left half.
        m_bRightHovered = false;
        m_bLeftHovered = m_leftRect.adjusted(0, 0, 2, 0).contains(pos);
    }
    update();
    return true;
}

void CustomSwitchButtonGroup::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressPos = event->pos();
    QWidget::mousePressEvent(event);
}

void CustomSwitchButtonGroup::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_releasePos = event->pos();
        if ((m_releasePos - m_pressPos).manhattanLength() < QApplication::startDragDistance()) {
            if (m_leftRect.contains(m_releasePos) && m_bLeftEnabled)
                emit signalClickedLeftButton();
            else if (m_rightRect.contains(m_releasePos) && m_bRightEnabled)
                emit signalClickedRightButton();
        }
    }
    QWidget::mouseReleaseEvent(event);
}

void CustomSwitchButtonGroup::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QPen outline(kOutlineColour, 1);
    painter.setPen(outline);
    painter.drawRoundedRect(rect(), kPillRadius, kPillRadius);

    if (m_bLeftEnabled && m_bLeftHovered)
        painter.fillPath(halfShade(QRectF(0, 0, 20, 40), QRectF(8, 0, 39, 40)), kOutlineColour);
    painter.drawPixmap(QRect(11, 8, 24, 24),
                       QPixmap(m_bLeftEnabled ? QStringLiteral(":/resources/scenes/previous.png")
                                              : QStringLiteral(":/resources/scenes/previous_disabled.png")));

    painter.setPen(outline);
    painter.drawLine(47, 10, 47, 30);

    if (m_bRightEnabled && m_bRightHovered)
        painter.fillPath(halfShade(QRectF(74, 0, 20, 40), QRectF(47, 0, 39, 40)), kOutlineColour);
    painter.drawPixmap(QRect(59, 8, 24, 24),
                       QPixmap(m_bRightEnabled ? QStringLiteral(":/resources/scenes/next.png")
                                               : QStringLiteral(":/resources/scenes/next_disabled.png")));
}
