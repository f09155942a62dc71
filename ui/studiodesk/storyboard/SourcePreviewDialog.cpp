/*
 * Paints the shadow of a hover preview in a frameless tool window that takes neither focus nor
 * mouse input.
 */
#include "SourcePreviewDialog.h"

#include <QPainter>

SourcePreviewDialog::SourcePreviewDialog(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint | Qt::WindowDoesNotAcceptFocus
                   | Qt::WindowTransparentForInput);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SourcePreviewDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Stacks eight translucent rectangles, outermost first, all centred on (136, 80): i = 8 gives
    // 264 x 152 at inset 4 with alpha 1, i = 1 gives 257 x 145 at inset 7.5 with alpha 4. The
    // overlap darkens towards a 256 x 144 panel at (8, 8).
    for (int i = 8; i >= 1; --i) {
        painter.setBrush(QColor(12, 16, 24, (8 - i) / 2 + 1));
        const qreal inset = 8 - i / 2.0;
        const qreal radius = 8 + i / 2.0;
        painter.drawRoundedRect(QRectF(inset, inset, 256 + i, 144 + i), radius, radius);
    }
}
