#include "tipMessageWidget.h"

#include "platform/ScreenMetrics.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPolygon>
#include <QScreen>
#include <QTextOption>
#include <QTimer>

namespace {

constexpr int kLifetimeMs = 3000;
constexpr int kTailHeight = 6;
constexpr qreal kCornerRadius = 10;

} // namespace

tipMessageWidget::tipMessageWidget(QWidget *parent)
    : QWidget(parent)
    , m_pTimer(new QTimer(this))
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    m_pTimer->start(kLifetimeMs);
    m_pTimer->setSingleShot(true);
    connect(m_pTimer, &QTimer::timeout, this, &tipMessageWidget::onTimeupDestroy);
}

void tipMessageWidget::setText(const QString &text)
{
    m_strText = text;
}

qreal tipMessageWidget::desktopScale()
{
    const qreal ratio = ScreenMetrics::devicePixelRatio(QGuiApplication::primaryScreen());
    return ratio > 0 ? 1.0 / ratio : 1.0;
}

QPoint tipMessageWidget::trayBubblePos(const QRect &trayGeometry, const QSize &bubbleSize, qreal scale,
                                       const QRect &availableArea)
{
    if (trayGeometry.isEmpty()) {
        return QPoint(availableArea.x() + availableArea.width() - bubbleSize.width(),
                      availableArea.y() + availableArea.height() - bubbleSize.height());
    }
    const qreal x = trayGeometry.x() * scale - bubbleSize.width() / 2 + trayGeometry.width() / 2;
    const qreal y = trayGeometry.y() * scale - bubbleSize.height() + trayGeometry.height() / 4;
    return QPoint(static_cast<int>(x), static_cast<int>(y));
}

void tipMessageWidget::placeOverTray(const QRect &trayGeometry)
{
    const qreal scale = desktopScale();
    resize(static_cast<int>(width() * scale), static_cast<int>(height() * scale));
    const QScreen *primary = QGuiApplication::primaryScreen();
    const QRect available = primary ? primary->availableGeometry() : QRect();
    move(trayBubblePos(trayGeometry, size(), scale, available));
}

void tipMessageWidget::onTimeupDestroy()
{
    close();
}

void tipMessageWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);

    const QRect r = rect();
    const int h = r.height();
    painter.setPen(QColor(53, 53, 53, 77));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRect(r.x(), r.y(), r.width(), h - kTailHeight), kCornerRadius, kCornerRadius,
                            Qt::AbsoluteSize);

    // The white outline of the tail covers the body's outline where they join.
    QPolygon tail;
    tail << QPoint(r.x() + 95, h - kTailHeight) << QPoint(r.x() + 105, h - kTailHeight) << QPoint(r.x() + 100, h);
    painter.setPen(Qt::white);
    painter.drawPolygon(tail, Qt::OddEvenFill);

    painter.setPen(QColor(QStringLiteral("#1F1F22")));
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(14);
    painter.setFont(font);
    QTextOption option(Qt::AlignLeft | Qt::AlignVCenter);
    option.setWrapMode(QTextOption::WordWrap);
    painter.drawText(QRectF(r.x() + 16, r.y(), r.width() - 24, h - kTailHeight), m_strText, option);
}
