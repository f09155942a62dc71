/*
 * Draws one size row by hand and hands a press to the list that holds it. The row keeps just its
 * hover flag; its checked state is set by the list's setCurrentIndex, which pick() runs.
 */
#include "FontItem.h"

#include "FontSizeSelector.h"

#include <QMouseEvent>
#include <QPainter>

FontItem::FontItem(FontSizeSelector *selector, bool dark, int index, int value)
    : QCheckBox(nullptr)
    , m_selector(selector)
    , m_dark(dark)
    , m_index(index)
    , m_value(value)
{
    setAccessibleName(QString::number(value));
}

void FontItem::enterEvent(QEvent *event)
{
    QCheckBox::enterEvent(event);
    m_hovered = true;
    update();
}

void FontItem::leaveEvent(QEvent *event)
{
    QCheckBox::leaveEvent(event);
    m_hovered = false;
    update();
}

// The base handler is not called, so the check box does not toggle itself. A press while the list
// is hidden or gone is swallowed without a pick.
void FontItem::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (m_selector && m_selector->isVisible())
        m_selector->pick(m_index);
}

void FontItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_hovered)
        painter.fillRect(rect(), m_dark ? QColor(76, 76, 76) : QColor("#F4F6F8"));
    QColor text("#6D6D6D");
    // Hovered and checked rows share white text in the dark theme; the light theme keeps one text
    // colour.
    if (m_dark)
        text = m_hovered || isChecked() ? QColor(Qt::white) : QColor(176, 176, 176);
    QFont font = painter.font();
    font.setPixelSize(14);
    painter.setFont(font);
    painter.setPen(text);
    painter.drawText(QRect(8, 0, width(), height()), Qt::AlignVCenter | Qt::AlignLeft, QString::number(m_value));
}
