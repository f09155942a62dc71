/*
 * Fills a widget's rectangle with an antialiased rounded shape and builds styled divider labels;
 * no state is kept.
 */
#include "GraffitiPanelLook.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

void GraffitiPanelLook::paintPanel(QWidget *widget)
{
    // A painter on a widget works only during that widget's paint event.
    QPainter painter(widget);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath panel;
    panel.addRoundedRect(widget->rect(), 8, 8);
    painter.fillPath(panel, QColor(0xff, 0xff, 0xff));
}

QLabel *GraffitiPanelLook::separator(QWidget *parent)
{
    auto *line = new QLabel(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background-color:rgb(246, 246, 246);border:none;"));
    return line;
}
