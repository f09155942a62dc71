/*
 * Paints a fixed-size tile and turns pointer events into signals. One flag, set through
 * setAddEnabled, picks the icon, the caption colour and how the pointer is answered: hover and
 * click signals while adding is possible, a tooltip and no signal otherwise. A press stores its
 * position, and the release compares against it to tell a click from the end of a drag.
 */
#include "AddSourceUsherWidget.h"

#include "QCustomToolTip.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

namespace {

const int kAddSourceUsherWidgetLimitTipMs = 60000;

} // namespace

AddSourceUsherWidget::AddSourceUsherWidget(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(156, 88);
    setCursor(Qt::PointingHandCursor);
}

void AddSourceUsherWidget::setAddEnabled(bool enabled)
{
    m_bEnabled = enabled;
    update();
}

void AddSourceUsherWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QString background = m_bEnabled && m_bHovered ? QStringLiteral("%1/addcontent_hover.png")
                                                         : QStringLiteral("%1/addcontent.png");
    const QPixmap picture(background.arg(m_strIconFolder));
    if (!picture.isNull())
        painter.drawPixmap(rect(), picture);
    // The offsets fit the fixed 156 by 88 size: the icon spans 28 to 45 vertically, so the
    // caption's 16-pixel band starts at 47.
    const QRect iconRect(rect().left() + 71, rect().top() + 28, 18, 18);
    QSvgRenderer icon(QStringLiteral("%1/%2").arg(m_strIconFolder, m_bEnabled ? QStringLiteral("addicon.svg")
                                                                               : QStringLiteral("addicon_disable.svg")));
    if (icon.isValid())
        icon.render(&painter, iconRect);
    QFont captionFont = font();
    captionFont.setPixelSize(11);
    captionFont.setWeight(50);
    painter.setFont(captionFont);
    painter.setPen(QColor(m_bEnabled ? "#888888" : "#CCCCCC"));
    painter.drawText(QRect(rect().left(), iconRect.bottom() + 2, width(), 16), Qt::AlignHCenter | Qt::AlignVCenter,
                     tr("Add Source"));
    painter.end();
    QWidget::paintEvent(event);
}

void AddSourceUsherWidget::enterEvent(QEvent *event)
{
    // The highlight flag is set just for an enabled tile, so a full area gets the tip without the
    // hover picture.
    if (m_bEnabled) {
        emit signalHoverAddSource();
        m_bHovered = true;
        update();
    } else {
        QCustomToolTip::showText(mapToGlobal(QPoint(width() / 2 - 15, -45)),
                                 tr("You can only add up to 100 sources per area."), this, kAddSourceUsherWidgetLimitTipMs, 1, true, 8, 4,
                                 8, 4, QColor("#FFFFFF"), QColor("#1F1F22"));
    }
    QWidget::enterEvent(event);
}

void AddSourceUsherWidget::leaveEvent(QEvent *event)
{
    if (m_bEnabled) {
        emit signalLeaveAddSource();
        m_bHovered = false;
        update();
    } else {
        QCustomToolTip::hideText();
    }
    QWidget::leaveEvent(event);
}

void AddSourceUsherWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressPos = event->localPos();
    // Passing the press on lets the parent's own mouse handling see it too.
    QWidget::mousePressEvent(event);
}

void AddSourceUsherWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // Movement is the sum of the horizontal and vertical distances. At or beyond the platform's
    // drag distance, the release belongs to a drag and must not open the add window.
    if ((event->localPos() - m_pressPos).manhattanLength() < QApplication::startDragDistance() && m_bEnabled)
        emit signalClickedAddSource();
    QWidget::mouseReleaseEvent(event);
}
