/*
 * Draws one size row of the pop-up itself and turns a mouse release on it into the pop-up's
 * clickValue signal, then hides the pop-up.
 */
#include "VyoFontItem.h"

#include "VyoPainterBase/view/VyoFontSizeSelector.h"

#include <QMouseEvent>
#include <QPainter>

VyoFontItem::VyoFontItem(VyoFontSizeSelector *selector, int size, bool dark)
    : QCheckBox(selector)
    , m_dark(dark)
    , m_size(size)
    , m_owner(selector)
{
    setFocusPolicy(Qt::NoFocus);
    QFont rowFont = font();
    rowFont.setPixelSize(14);
    setFont(rowFont);
}

void VyoFontItem::mouseReleaseEvent(QMouseEvent *event)
{
    // The owner is a guarded pointer, so a release that arrives after the pop-up is gone or hidden
    // reports nothing.
    if (!m_owner || !m_owner->isVisible())
        return;
    if (!QRect(QPoint(0, 0), m_owner->size()).contains(event->pos()))
        return;
    emit m_owner->clickValue(m_size);
    m_owner->hide();
}

void VyoFontItem::enterEvent(QEvent *event)
{
    m_hovered = true;
    // paintEvent reads the hover flag, so each change needs a repaint.
    update();
    QCheckBox::enterEvent(event);
}

void VyoFontItem::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QCheckBox::leaveEvent(event);
}

void VyoFontItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const bool shaded = m_hovered || isChecked();
    if (shaded)
        painter.fillRect(rect(), m_dark ? QColor(76, 76, 76) : QColor(244, 246, 248));
    // The light theme keeps this grey even when the row is shaded; only the dark theme brightens
    // its text.
    QColor text(109, 109, 109);
    if (m_dark)
        text = shaded ? QColor(255, 255, 255) : QColor(176, 176, 176);
    painter.setFont(font());
    painter.setPen(text);
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("%1").arg(m_size));
}
