/*
 * Draws a fixed-size pencil picture on a translucent label, unless its last shown time is 0.
 */
#include "CursorLabel.h"

#include <QPainter>
#include <QSvgRenderer>

namespace VyoPainterBase {

namespace {

const int kPencilSize = 22;

} // namespace

CursorLabel::CursorLabel(QWidget *parent)
    : QLabel(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setContentsMargins(0, 0, 0, 0);
    setFixedSize(kPencilSize, kPencilSize);
}

// Setting the time does not schedule a repaint, so whoever sets it must also see to the update.
void CursorLabel::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    if (m_lastShownTime == 0)
        return;
    QSvgRenderer pencil(QStringLiteral(":/images/pencil.svg"));
    QPainter painter(this);
    pencil.render(&painter, rect());
}

} // namespace VyoPainterBase
