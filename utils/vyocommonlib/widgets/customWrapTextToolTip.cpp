/*
 * Shows a text in a frameless translucent window and paints the bubble and its arrow by hand. Both
 * constructors set up the label and margins for their form and end in initWindow(), which makes
 * the window delete itself on close and filter its own events. setText() then fits the window,
 * paintEvent() draws to whatever size results, and eventFilter() closes it on deactivation.
 */
#include "customWrapTextToolTip.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {

const char kWrapLabelStyle[] = "background:transparent;font-size: 13px;font-weight: 400;color: #FFFFFF;"
                               "line-height: 18px;qproperty-wordWrap: true;text-align: left;";
const int kOneLineHeight = 30;
const int kArrowDepth = 6;
const int kCornerRadius = 4;

} // namespace

customWrapTextToolTip::customWrapTextToolTip(QWidget *parent)
    : QDialog(parent)
    , m_pLabel(new QLabel(this))
    , m_direction(ArrowLeft)
{
    setFixedHeight(kOneLineHeight);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_pLabel->setStyleSheet(QLatin1String(kWrapLabelStyle));
    m_pLabel->setFixedHeight(kOneLineHeight);
    m_pLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *layout = new QHBoxLayout(this);
    // The left margin is the arrow's 6 px plus the same 8 px inset as on the right, so the text
    // looks centred in the bubble.
    layout->setContentsMargins(14, 0, 8, 0);
    layout->addWidget(m_pLabel, 0, Qt::AlignHCenter);
    initWindow();
}

// The fixed width is the label plus room for the margins: a textWidth of 200 gives 228 px with the
// arrow on the left and 216 with it at the bottom, where a rightMargin of 8 fills the 16 px
// exactly. rightMargin has no effect for ArrowLeft. The bottom margin of 10 is 4 px plus the
// arrow's depth.
customWrapTextToolTip::customWrapTextToolTip(directionType direction, int textWidth, QWidget *parent, int rightMargin)
    : QDialog(parent)
    , m_pLabel(new QLabel(this))
    , m_direction(direction)
{
    auto *layout = new QHBoxLayout(this);
    if (direction == ArrowLeft) {
        layout->setContentsMargins(14, 4, 8, 4);
        setFixedWidth(textWidth + 28);
    } else if (direction == ArrowBottom) {
        layout->setContentsMargins(8, 4, rightMargin, 10);
        setFixedWidth(textWidth + 16);
    }
    m_pLabel->setStyleSheet(QLatin1String(kWrapLabelStyle));
    m_pLabel->setFixedWidth(textWidth);
    m_pLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    layout->addWidget(m_pLabel);
    initWindow();
}

void customWrapTextToolTip::initWindow()
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    // Leaves the area outside the rounded corners and beside the arrow clear. It has to be set
    // before the window is first shown.
    setAttribute(Qt::WA_TranslucentBackground);
    installEventFilter(this);
}

void customWrapTextToolTip::setText(const QString &text)
{
    m_pLabel->setText(text);
    // The fixed sizes limit this: the one-line form keeps its height, the wrapping form its width.
    adjustSize();
}

void customWrapTextToolTip::popup(const QPoint &pos, const QString &text)
{
    auto *tip = new customWrapTextToolTip(nullptr);
    tip->setText(text);
    tip->show();
    tip->move(pos);
}

bool customWrapTextToolTip::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::WindowDeactivate) {
        close();
        event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void customWrapTextToolTip::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (m_direction != ArrowLeft && m_direction != ArrowBottom)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // An alpha of 229 out of 255, so what lies behind shows through slightly.
    const QColor bubble(31, 31, 34, int(0.9 * 255));
    painter.setPen(bubble);
    painter.setBrush(bubble);
    const int w = width();
    const int h = height();
    const int middle = h / 2;
    QPolygon arrow;
    if (m_direction == ArrowLeft) {
        painter.drawRoundedRect(QRect(kArrowDepth, 0, w - kArrowDepth, h), kCornerRadius, kCornerRadius);
        // At a height of 30 the arrow runs from (6, 9) over its tip (0, 15) to (6, 21).
        arrow << QPoint(kArrowDepth, middle - 6) << QPoint(0, middle) << QPoint(kArrowDepth, middle + 6);
    } else {
        painter.drawRoundedRect(QRect(0, 0, w, h - kArrowDepth), kCornerRadius, kCornerRadius);
        // The tip lies 44 px in from the right edge, whatever the width; whoever places the window
        // must count from there.
        arrow << QPoint(w - 50, h - kArrowDepth) << QPoint(w - 44, h) << QPoint(w - 38, h - kArrowDepth);
    }
    painter.drawPolygon(arrow);
}
