#include "AdvanceWidget.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QRegion>
#include <QSvgRenderer>

#include <cmath>

AdvanceWidget::AdvanceWidget(double scale, QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint)
    , m_scale(scale)
    , m_labelPixelSize(int(std::floor(8 * scale)))
    , m_hideTimer(this)
{
    const int side = int(42 * scale + 4);
    resize(side, side);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_AcceptTouchEvents);
    setMask(QRegion(rect(), QRegion::Ellipse));
    hide();
    m_hideTimer.setInterval(5000);
    connect(&m_hideTimer, &QTimer::timeout, this, [this] {
        if (isVisible())
            emit hideAdvance();
    });
}

void AdvanceWidget::showDelayed()
{
    m_hideTimer.start();
    if (isHidden())
        show();
}

bool AdvanceWidget::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
        m_pressed = true;
        update();
        break;
    case QEvent::MouseButtonRelease:
        if (!m_redoDisabled)
            emit redo();
        Q_FALLTHROUGH();
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        m_pressed = false;
        m_hideTimer.start();
        update();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void AdvanceWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRect r = rect().adjusted(2, 2, -2, -2);
    QFont font = painter.font();
    font.setPixelSize(m_labelPixelSize);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const int th = m_showText ? metrics.height() : 0;
    const int bh = int(th + 18 * m_scale);
    const int iconSide = int(18 * m_scale);
    const QPoint iconTopLeft = r.center() - QPoint(int(8 * m_scale), bh / 2);
    const QString folder = QStringLiteral(":/images/CircleBar/");
    const QString background = m_pressed ? QStringLiteral("advance_background_active.svg")
                                         : QStringLiteral("advance_background.svg");
    const QString icon = m_pressed ? QStringLiteral("advance_active.svg") : QStringLiteral("advance_normal.svg");
    QSvgRenderer(folder + background).render(&painter, QRectF(r));
    QSvgRenderer(folder + icon).render(&painter, QRectF(QRect(iconTopLeft, QSize(iconSide, iconSide))));
    if (!m_showText)
        return;
    painter.setPen(QColor(m_pressed ? QStringLiteral("#FFFFFF") : QStringLiteral("#808080")));
    const QString label = tr("Redo");
    const int tw = metrics.horizontalAdvance(label);
    const QPoint topLeft = r.center() - QPoint(tw / 2, th - bh / 2);
    painter.drawText(QRect(topLeft, QSize(tw, th)), Qt::AlignCenter, label);
}
