#include "DragPreview.h"

#include <QColor>
#include <QPainter>
#include <QWidget>

QPixmap DragPreview::translucent(const QPixmap &picture)
{
    QPixmap result(picture.size());
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawPixmap(0, 0, picture);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.fillRect(result.rect(), QColor(0, 0, 0, 178));
    return result;
}

QPixmap DragPreview::ofRow(QWidget *row)
{
    QPixmap picture(row->size());
    picture.fill(Qt::transparent);
    row->render(&picture, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return translucent(picture);
}
