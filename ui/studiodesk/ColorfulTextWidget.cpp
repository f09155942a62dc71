/*
 * Measures a text once to fix the widget's size, then paints it as an outline path filled with a
 * gradient that runs from the top left corner to the bottom right.
 */
#include "ColorfulTextWidget.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

ColorfulTextWidget::ColorfulTextWidget(const QString &text, const QFont &font, QWidget *parent)
    : QWidget(parent)
    , m_strText(text)
    , m_font(font)
{
    const QFontMetricsF metrics(m_font);
    setFixedSize(int(metrics.horizontalAdvance(m_strText)), int(metrics.height()));
}

void ColorfulTextWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QLinearGradient gradient(0, 0, width(), height());
    gradient.setSpread(QGradient::ReflectSpread);
    gradient.setColorAt(0, QColor(0x326FFF));
    // Blue passes into purple over the first 86 percent of the diagonal; amber comes in over the
    // rest.
    gradient.setColorAt(0.8626, QColor(0xB620E0));
    gradient.setColorAt(1, QColor(0xF7B500));
    const QFontMetrics metrics(m_font);
    const QRect bounds = metrics.boundingRect(rect(), Qt::AlignCenter, m_strText);
    QPainterPath path;
    // addText places the baseline, not the top, so the ascent is added: with top 0 and ascent 15
    // the baseline lies at 15.
    path.addText(bounds.left(), bounds.top() + metrics.ascent(), m_font, m_strText);
    painter.fillPath(path, QBrush(gradient));
}
