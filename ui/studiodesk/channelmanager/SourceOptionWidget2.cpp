/*
 * Builds one option row, follows the pointer over it and turns presses into clicks. initUI makes
 * the content widget that initContent then fills, so the two must run in that order. Enter and
 * leave events go through setHoverState, whose flag paintEvent reads to pick the background. Press
 * and release share a flag and a start position to tell a click from a drag. The hover and click
 * signals both carry the point from globalAnchorPos, not the pointer's position.
 */
#include "SourceOptionWidget2.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

const int kOptionSideMargin = 12;
const int kOptionIconSize = 32;
const int kOptionIconGap = 10;
const int kOptionTextSpacing = 2;
const int kOptionArrowSize = 16;
const char kOptionArrowPath[] = ":/surface/resources/surface/usher/option_arrow.svg";
const QColor kOptionHoveredBackground(0xF4, 0xF4, 0xF4);

} // namespace

SourceOptionWidget2::SourceOptionWidget2(QString iconPath, QString title, QString subtitle, QWidget *parent,
                                         bool showArrow)
    : QWidget(parent)
    , m_strIconPath(std::move(iconPath))
    , m_strTitle(std::move(title))
    , m_strSubtitle(std::move(subtitle))
    , m_bShowArrow(showArrow)
{
    initUI();
    initContent();
}

void SourceOptionWidget2::initUI()
{
    setFixedSize(kWidth, kHeight);
    setCursor(Qt::PointingHandCursor);
    // The option itself takes every mouse event, the labels none.
    m_pContentWidget = new QWidget(this);
    m_pContentWidget->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kOptionSideMargin, 0, kOptionSideMargin, 0);
    layout->setSpacing(0);
    // Equal stretches above and below keep the content vertically centred in the fixed row height.
    layout->addStretch();
    layout->addWidget(m_pContentWidget);
    layout->addStretch();
}

void SourceOptionWidget2::initContent()
{
    auto *layout = new QHBoxLayout(m_pContentWidget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *icon = new QLabel(m_pContentWidget);
    icon->setFixedSize(kOptionIconSize, kOptionIconSize);
    icon->setStyleSheet(QStringLiteral("QLabel{background:transparent; image:url(%1);}").arg(m_strIconPath));
    layout->addWidget(icon, 0, Qt::AlignVCenter);
    layout->addSpacing(kOptionIconGap);

    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(kOptionTextSpacing);
    auto *title = new QLabel(m_strTitle, m_pContentWidget);
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    title->setStyleSheet(QStringLiteral("QLabel{background:transparent; font-size:13px; font-weight:Medium; "
                                        "line-height:18px; color:#1F1F22;}"));
    auto *subtitle = new QLabel(m_strSubtitle, m_pContentWidget);
    subtitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    subtitle->setStyleSheet(QStringLiteral("QLabel{background:transparent; font-size:12px; font-weight:normal; "
                                           "line-height:16px; color:#888888;}"));
    texts->addStretch();
    texts->addWidget(title);
    texts->addWidget(subtitle);
    texts->addStretch();
    layout->addLayout(texts);

    // Without an arrow nothing follows the texts, so they may use the rest of the row: 274 - 2 *
    // 12 - 32 - 10 = 208 px.
    if (!m_bShowArrow)
        return;
    layout->addStretch();
    auto *arrow = new QLabel(m_pContentWidget);
    arrow->setObjectName(QStringLiteral("optionArrow"));
    arrow->setFixedSize(kOptionArrowSize, kOptionArrowSize);
    arrow->setStyleSheet(QStringLiteral("QLabel{background:transparent; image:url(%1);}").arg(kOptionArrowPath));
    layout->addWidget(arrow, 0, Qt::AlignVCenter);
}

void SourceOptionWidget2::setHoverState(bool hovered)
{
    m_bHovered = hovered;
    update();
}

QPoint SourceOptionWidget2::globalAnchorPos() const
{
    // x is width(), one past the last column, so a list placed there starts right beside the row.
    return mapToGlobal(QPoint(width(), 0));
}

void SourceOptionWidget2::mousePressEvent(QMouseEvent *event)
{
    // A second left press before any release keeps the first start position; other buttons start
    // nothing.
    if (!m_bPressed && event->button() == Qt::LeftButton) {
        m_bPressed = true;
        m_pressPos = event->pos();
    }
    QWidget::mousePressEvent(event);
}

// Any button's release ends a press; a pointer moved by the drag distance or
// more was a drag, not a click.
void SourceOptionWidget2::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_bPressed) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_bPressed = false;
    // With a drag distance of 10, a move by (4, 3) adds up to 7 and is a click, while (6, 4) gives
    // 10 and is a drag.
    if ((event->pos() - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    emit signalClicked(globalAnchorPos());
}

void SourceOptionWidget2::enterEvent(QEvent *event)
{
    setHoverState(true);
    emit signalHoverOnOption(globalAnchorPos());
    QWidget::enterEvent(event);
}

void SourceOptionWidget2::leaveEvent(QEvent *event)
{
    // The look is reset before the signal goes out, so a directly connected handler can set it
    // back to hovered and have that last.
    setHoverState(false);
    emit signalLeaveOption();
    QWidget::leaveEvent(event);
}

void SourceOptionWidget2::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // The labels have transparent backgrounds, so this fill is what shows behind them.
    painter.fillRect(rect(), m_bHovered ? kOptionHoveredBackground : QColor(Qt::white));
    painter.end();
    QWidget::paintEvent(event);
}
