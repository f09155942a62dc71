/*
 * Shows a tool tip window in one pass: showWidgetToolTip sets the bubble's shape, styles the
 * label, sizes the window, places it and then starts or stops the hide timer. The order matters,
 * because the shape affects the margins, the margins and text give the size, and the size gives
 * the position. The timer, hideText and the owner's hiding or destruction all end in hide(), and
 * the same window is reused for the next text.
 */
#include "CToolTipWidget.h"

#include "TipBubble.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int kDefaultFontPixelSize = 12;
const char kDefaultTextColor[] = "#FFFFFF";
const char kDefaultBackgroundColor[] = "#1F1F22";
// The id selector keeps the rule to the label with that object name.
const char kLabelStyle[] = "QLabel#%1{ color:%2; font-size:%3px; background:transparent; }";

QColor validOr(const QColor &color, const char *fallback)
{
    return color.isValid() ? color : QColor(QString::fromLatin1(fallback));
}

} // namespace

CToolTipWidget::CToolTipWidget(QWidget *parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
    , m_bubble(std::make_unique<TipBubble>())
{
    setObjectName(QStringLiteral("CToolTipWidget"));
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
}

// Defined here because the unique_ptr needs the complete TipBubble to delete it, and the header
// only declares it.
CToolTipWidget::~CToolTipWidget() = default;

void CToolTipWidget::showWidgetToolTip(const QPoint &anchor, const QString &text, const QSize &size,
                                       QWidget *widget, int displayMs, int direction, bool showArrow,
                                       int marginLeft, int marginTop, int marginRight, int marginBottom,
                                       const QColor &textColor, const QColor &backgroundColor, qreal opacity,
                                       int fontPixelSize, int radius)
{
    m_bubble->setShape(TipBubble::directionOf(direction), showArrow, radius);
    m_backgroundColor = validOr(backgroundColor, kDefaultBackgroundColor);
    setOwner(widget);
    setWindowOpacity(qBound(0.0, opacity, 1.0));

    // QColor::name() gives #RRGGBB, so any alpha in the text colour is dropped.
    m_pTextLabel->setStyleSheet(QString::fromLatin1(kLabelStyle)
                                    .arg(m_pTextLabel->objectName(), validOr(textColor, kDefaultTextColor).name())
                                    .arg(fontPixelSize > 0 ? fontPixelSize : kDefaultFontPixelSize));
    m_pTextLabel->setText(text);
    layout()->setContentsMargins(m_bubble->withArrow(QMargins(marginLeft, marginTop, marginRight, marginBottom)));
    const bool fixed = size.isValid();
    m_pTextLabel->setWordWrap(fixed);
    m_pTextLabel->setAlignment(fixed ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    if (fixed) {
        setFixedSize(size);
    } else {
        // An earlier call with a fixed size leaves minimum and maximum equal; without lifting
        // both, adjustSize() could not fit the new text.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        adjustSize();
    }

    QPoint pos = m_bubble->topLeftFor(anchor, this->size());
    const QRect area = TipBubble::screenAreaFor(anchor, widget, this->size());
    if (area.isValid()) {
        // QRect::right() is left + width - 1, hence the + 1. In an area from 0 to 1919, a 200 px
        // tip wanted at 1800 moves to 1720. The outer qMax makes the left and top edges win when
        // the tip is larger than the area.
        pos.setX(qMax(area.left(), qMin(pos.x(), area.right() + 1 - width())));
        pos.setY(qMax(area.top(), qMin(pos.y(), area.bottom() + 1 - height())));
    }
    move(pos);
    show();
    raise();
    // A tip that is already visible may keep its size, so the repaint for a new colour or shape is
    // asked for explicitly.
    update();

    // Starting again restarts a running countdown; stopping keeps the previous tip's countdown
    // from hiding this one.
    if (displayMs > 0)
        m_hideTimer.start(displayMs);
    else
        m_hideTimer.stop();
}

void CToolTipWidget::hideText()
{
    m_hideTimer.stop();
    hide();
}

QString CToolTipWidget::text() const
{
    return m_pTextLabel->text();
}

int CToolTipWidget::remainingMs() const
{
    return m_hideTimer.isActive() ? m_hideTimer.remainingTime() : -1;
}

void CToolTipWidget::setOwner(QWidget *widget)
{
    // Returning early for the same owner avoids a second destroyed connection.
    if (m_pOwner == widget)
        return;
    if (m_pOwner) {
        m_pOwner->removeEventFilter(this);
        // Otherwise the former owner's destruction would hide a tip that now belongs to another
        // widget.
        disconnect(m_pOwner, &QObject::destroyed, this, nullptr);
    }
    m_pOwner = widget;
    if (!widget)
        return;
    widget->installEventFilter(this);
    connect(widget, &QObject::destroyed, this, &CToolTipWidget::hideText);
}

bool CToolTipWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Qt also sends Hide to visible children when their window is hidden, so that takes the tip
    // away too.
    if (watched == m_pOwner && event->type() == QEvent::Hide)
        hideText();
    return QWidget::eventFilter(watched, event);
}

void CToolTipWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    m_bubble->paint(painter, rect(), m_backgroundColor);
}
