/*
 * Shows a fixed-size badge, an icon beside the word "LIVE", on a translucent rounded black
 * background that paintEvent draws beneath the two labels.
 */
#include "LiveStreamingTipWid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

LiveStreamingTipWid::LiveStreamingTipWid(QWidget *parent) : QWidget(parent)
{
    // The size is the sum of the parts: 10 + 20 + 6 + 26 + 12 = 74 wide and 7 + 16 + 7 = 30 high.
    // A longer text or another margin needs a new total here.
    setFixedSize(74, 30);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 7, 12, 7);
    layout->setSpacing(6);
    auto *icon = new QLabel(this);
    icon->setFixedSize(20, 16);
    icon->setStyleSheet(
        QStringLiteral("QLabel{background:transparent; image:url(:/res/resources/newui/live/livestreamingtip.svg);}"));
    layout->addWidget(icon);
    auto *text = new QLabel(tr("LIVE"), this);
    text->setFixedSize(26, 16);
    text->setAlignment(Qt::AlignCenter);
    text->setStyleSheet(
        QStringLiteral("QLabel{background:transparent; color:#FFFFFF; font-size:12px; font-weight:Medium;}"));
    layout->addWidget(text);
}

void LiveStreamingTipWid::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // The opacity belongs to this painter alone. The labels are children that paint themselves
    // afterwards, so icon and text stay at full strength.
    painter.setOpacity(0.3);
    QPainterPath path;
    path.addRoundedRect(rect(), 5, 5);
    painter.fillPath(path, QColor(0x00, 0x00, 0x00));
    QWidget::paintEvent(event);
}
