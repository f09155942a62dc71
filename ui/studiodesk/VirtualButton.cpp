#include "VirtualButton.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

VirtualButton::VirtualButton(const QString &normalSvg, const QString &hoverSvg, const QString &checkedSvg,
                             const QString &disabledSvg, QWidget *parent)
    : QWidget(parent)
    , m_strNormalSvg(normalSvg)
    , m_strHoverSvg(hoverSvg)
    , m_strCheckedSvg(checkedSvg)
    , m_strDisabledSvg(disabledSvg)
{
    setCursor(Qt::PointingHandCursor);
}

void VirtualButton::setChecked(bool checked)
{
    m_bChecked = checked;
    update();
}

void VirtualButton::setButtonEnabled(bool enabled)
{
    if (enabled)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    m_bEnabled = enabled;
    for (QLabel *label : qAsConst(m_linkedWidgets))
        label->setEnabled(enabled);
    update();
}

void VirtualButton::addLinkedWidget(QLabel *label)
{
    if (label && !m_linkedWidgets.contains(label))
        m_linkedWidgets.append(label);
}

QString VirtualButton::currentSvg() const
{
    if (!m_bEnabled)
        return m_strDisabledSvg;
    if (m_bChecked)
        return m_strCheckedSvg;
    return m_bHovered ? m_strHoverSvg : m_strNormalSvg;
}

void VirtualButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressPos = event->globalPos();
    QWidget::mousePressEvent(event);
}

// A release that moved as far as a drag is no click.
void VirtualButton::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = event->button() == Qt::LeftButton
                       && (event->globalPos() - m_pressPos).manhattanLength() < QApplication::startDragDistance();
    if (click && !m_bChecked && m_bEnabled) {
        m_bChecked = true;
        update();
        emit signalClicked();
    }
    QWidget::mouseReleaseEvent(event);
}

void VirtualButton::enterEvent(QEvent *event)
{
    if (!m_bChecked && m_bEnabled) {
        m_bHovered = true;
        update();
    }
    QWidget::enterEvent(event);
}

void VirtualButton::leaveEvent(QEvent *event)
{
    m_bHovered = false;
    update();
    QWidget::leaveEvent(event);
}

void VirtualButton::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QSvgRenderer renderer(currentSvg());
    if (renderer.isValid())
        renderer.render(&painter, QRectF(rect()));
    QWidget::paintEvent(event);
}
