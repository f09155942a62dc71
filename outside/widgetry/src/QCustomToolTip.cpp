#include "QCustomToolTip.h"

#include <QApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr int kArrowLength = 6;      // how far the arrow stands out of the background
constexpr int kArrowHalfWidth = 6;
constexpr int kArrowInset = 15;      // arrow distance from the anchored corner
constexpr int kDefaultFontPixelSize = 12;
const char kDefaultTextColor[] = "#FFFFFF";
const char kDefaultBackgroundColor[] = "#1F1F22";
const char kLabelStyle[] = "QLabel#%1{ color:%2; font-size:%3px; background:transparent; }";

enum class Edge { Top, Bottom, Left, Right };

// The edge of the tip that faces the anchor.
Edge arrowEdge(QCustomToolTip::Direction direction)
{
    switch (direction) {
    case QCustomToolTip::TopRight:
    case QCustomToolTip::TopLeft:
    case QCustomToolTip::Top:
        return Edge::Bottom;
    case QCustomToolTip::Left:
        return Edge::Right;
    case QCustomToolTip::Right:
        return Edge::Left;
    default:
        return Edge::Top;
    }
}

bool isKnownDirection(int direction)
{
    return direction >= QCustomToolTip::BottomRight && direction <= QCustomToolTip::Right;
}

QColor validOr(const QColor &color, const char *fallback)
{
    return color.isValid() ? color : QColor(QString::fromLatin1(fallback));
}

} // namespace

QPointer<QCustomToolTip> QCustomToolTip::s_instance;

QCustomToolTip::QCustomToolTip()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("QCustomToolTip"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);

    m_pTextLabel = new QLabel(this);
    m_pTextLabel->setObjectName(QStringLiteral("customToolTipLabel"));
    m_pTextLabel->setTextFormat(Qt::PlainText);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->addWidget(m_pTextLabel);

    m_hideTimer.setSingleShot(true);
    connect(&m_hideTimer, &QTimer::timeout, this, &QWidget::hide);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &QObject::deleteLater);
}

QCustomToolTip *QCustomToolTip::instance()
{
    if (!s_instance)
        s_instance = new QCustomToolTip;
    return s_instance;
}

void QCustomToolTip::showWidgetToolTip(const QPoint &anchor, const QString &text, QWidget *widget,
                                       int displayMs, int direction, bool showArrow, int marginLeft,
                                       int marginTop, int marginRight, int marginBottom,
                                       const QColor &textColor, const QColor &backgroundColor,
                                       qreal opacity, int fontPixelSize, int radius)
{
    if (!isKnownDirection(direction))
        qWarning() << "QCustomToolTip: unknown direction" << direction << "- showing below the anchor";

    QCustomToolTip *tip = instance();
    tip->m_direction = isKnownDirection(direction) ? static_cast<Direction>(direction) : Bottom;
    tip->m_bShowArrow = showArrow;
    tip->m_backgroundColor = validOr(backgroundColor, kDefaultBackgroundColor);
    tip->m_iRadius = qMax(0, radius);
    tip->setOwner(widget);
    tip->setWindowOpacity(qBound(0.0, opacity, 1.0));

    QLabel *label = tip->m_pTextLabel;
    label->setStyleSheet(QString::fromLatin1(kLabelStyle)
                             .arg(label->objectName(), validOr(textColor, kDefaultTextColor).name())
                             .arg(fontPixelSize > 0 ? fontPixelSize : kDefaultFontPixelSize));
    label->setText(text);

    QMargins margins(qMax(0, marginLeft), qMax(0, marginTop), qMax(0, marginRight), qMax(0, marginBottom));
    if (showArrow) {
        switch (arrowEdge(tip->m_direction)) {
        case Edge::Top: margins.setTop(margins.top() + kArrowLength); break;
        case Edge::Bottom: margins.setBottom(margins.bottom() + kArrowLength); break;
        case Edge::Left: margins.setLeft(margins.left() + kArrowLength); break;
        case Edge::Right: margins.setRight(margins.right() + kArrowLength); break;
        }
    }
    tip->layout()->setContentsMargins(margins);
    tip->adjustSize();

    QPoint pos = tip->topLeftFor(anchor);
    const QRect area = screenAreaFor(anchor, widget);
    if (area.isValid()) {
        pos.setX(qMax(area.left(), qMin(pos.x(), area.right() + 1 - tip->width())));
        pos.setY(qMax(area.top(), qMin(pos.y(), area.bottom() + 1 - tip->height())));
    }
    tip->move(pos);
    tip->show();
    tip->raise();
    tip->update();

    if (displayMs > 0)
        tip->m_hideTimer.start(displayMs);
    else
        tip->m_hideTimer.stop();
}

void QCustomToolTip::showText(const QPoint &anchor, const QString &text, QWidget *widget, int displayMs,
                              int direction, bool showArrow, int marginLeft, int marginTop, int marginRight,
                              int marginBottom, const QColor &textColor, const QColor &backgroundColor)
{
    showWidgetToolTip(anchor, text, widget, displayMs, direction, showArrow, marginLeft, marginTop, marginRight,
                      marginBottom, textColor, backgroundColor);
}

void QCustomToolTip::hideText()
{
    if (!s_instance)
        return;
    s_instance->m_hideTimer.stop();
    s_instance->hide();
}

void QCustomToolTip::setOwner(QWidget *widget)
{
    if (m_pOwner == widget)
        return;
    if (m_pOwner) {
        m_pOwner->removeEventFilter(this);
        disconnect(m_pOwner, &QObject::destroyed, this, nullptr);
    }
    m_pOwner = widget;
    if (!widget)
        return;
    widget->installEventFilter(this);
    connect(widget, &QObject::destroyed, this, &QCustomToolTip::hideText);
}

bool QCustomToolTip::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pOwner && event->type() == QEvent::Hide)
        hideText();
    return QWidget::eventFilter(watched, event);
}

QRect QCustomToolTip::bodyRect() const
{
    if (!m_bShowArrow)
        return rect();
    switch (arrowEdge(m_direction)) {
    case Edge::Top: return rect().adjusted(0, kArrowLength, 0, 0);
    case Edge::Bottom: return rect().adjusted(0, 0, 0, -kArrowLength);
    case Edge::Left: return rect().adjusted(kArrowLength, 0, 0, 0);
    case Edge::Right: return rect().adjusted(0, 0, -kArrowLength, 0);
    }
    return rect();
}

// The point of the arrow, in widget coordinates; also the anchor of the centred sides.
QPoint QCustomToolTip::arrowTip() const
{
    const int w = width();
    const int h = height();
    switch (m_direction) {
    case BottomRight: return {kArrowInset, 0};
    case BottomLeft: return {w - kArrowInset, 0};
    case TopRight: return {kArrowInset, h};
    case TopLeft: return {w - kArrowInset, h};
    case Top: return {w / 2, h};
    case Bottom: return {w / 2, 0};
    case Left: return {w, h / 2};
    case Right: return {0, h / 2};
    }
    return {w / 2, 0};
}

QPoint QCustomToolTip::topLeftFor(const QPoint &anchor) const
{
    const int w = width();
    const int h = height();
    switch (m_direction) {
    case BottomRight: return anchor;
    case BottomLeft: return anchor - QPoint(w, 0);
    case TopRight: return anchor - QPoint(0, h);
    case TopLeft: return anchor - QPoint(w, h);
    default: return anchor - arrowTip();
    }
}

QRect QCustomToolTip::screenAreaFor(const QPoint &anchor, const QWidget *widget)
{
    QScreen *screen = QGuiApplication::screenAt(anchor);
    if (!screen && widget)
        screen = widget->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void QCustomToolTip::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    const QRect body = bodyRect();
    QPainterPath path;
    path.addRoundedRect(body, m_iRadius, m_iRadius);

    if (m_bShowArrow) {
        const QPoint tip = arrowTip();
        const int bound = m_iRadius + kArrowHalfWidth;
        QPolygonF arrow;
        switch (arrowEdge(m_direction)) {
        case Edge::Top:
        case Edge::Bottom: {
            const int x = qBound(bound, tip.x(), qMax(bound, width() - bound));
            const int baseY = arrowEdge(m_direction) == Edge::Top ? body.top() : body.bottom() + 1;
            arrow << QPointF(x, tip.y()) << QPointF(x - kArrowHalfWidth, baseY) << QPointF(x + kArrowHalfWidth, baseY);
            break;
        }
        case Edge::Left:
        case Edge::Right: {
            const int y = qBound(bound, tip.y(), qMax(bound, height() - bound));
            const int baseX = arrowEdge(m_direction) == Edge::Left ? body.left() : body.right() + 1;
            arrow << QPointF(tip.x(), y) << QPointF(baseX, y - kArrowHalfWidth) << QPointF(baseX, y + kArrowHalfWidth);
            break;
        }
        }
        QPainterPath arrowPath;
        arrowPath.addPolygon(arrow);
        arrowPath.closeSubpath();
        path = path.united(arrowPath);
    }

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, m_backgroundColor);
}
