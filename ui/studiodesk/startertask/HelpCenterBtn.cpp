#include "HelpCenterBtn.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace {

const QColor kFill(0x1F, 0x1F, 0x22);
const QColor kTipDot(0xFF, 0x4F, 0x42);

} // namespace

HelpCenterBtn::HelpCenterBtn(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HelpCenterBtn"));
    setFixedSize(kSide, kSide);
    setCursor(Qt::PointingHandCursor);
}

void HelpCenterBtn::setStarterTipFlag(int flag)
{
    m_nStarterTipFlag = flag;
    update();
}

void HelpCenterBtn::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && !m_bPressed) {
        m_bPressed = true;
        m_pressPos = event->pos();
    }
    event->accept();
}

// A click: the release lies within the drag distance of the press.
void HelpCenterBtn::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_bPressed)
        return;
    m_bPressed = false;
    if ((event->pos() - m_pressPos).manhattanLength() < QApplication::startDragDistance())
        emit sig_clicked();
}

void HelpCenterBtn::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kFill);
    painter.drawEllipse(rect().adjusted(1, 1, -1, -1));
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("?"));
    if (m_nStarterTipFlag == 0)
        return;
    painter.setPen(Qt::NoPen);
    painter.setBrush(kTipDot);
    painter.drawEllipse(QRect(width() - 7, 0, 7, 7));
}
