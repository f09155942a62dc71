/*
 * Draws a stretched shadow border with a painter of its own, so the caller must have no other
 * painter active on the widget.
 */
#include "ShadowFrame.h"

#include <QPainter>
#include <QWidget>
#include <qdrawutil.h>

void ShadowFrame::paint(QWidget *widget)
{
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPixmap shadow(QStringLiteral(":/images/common/shadow.png"));
    const QMargins borders(Width, Width, Width, Width);
    qDrawBorderPixmap(&painter, widget->rect(), borders, shadow, shadow.rect(), borders);
}
