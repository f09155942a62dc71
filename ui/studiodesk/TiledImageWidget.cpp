/*
 * Shows one of three pictures on a fixed-size tile. The constructor loads and scales them once;
 * paintEvent then picks by the enabled flag and the node's selection, without touching the files
 * again.
 */
#include "TiledImageWidget.h"

#include <QPainter>

namespace {

QPixmap scaledPicture(const QString &path, const QSize &size)
{
    const QPixmap picture(path);
    // A picture that failed to load stays null, and paintEvent then draws nothing for that state.
    return picture.isNull() ? picture : picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

TiledImageWidget::TiledImageWidget(const QString &normalImage, const QString &selectedImage,
                                   const QString &disabledImage, const QSize &size, QWidget *parent)
    : CustomImageNodeWidget(parent)
{
    setFixedSize(size);
    setCursor(Qt::PointingHandCursor);
    m_normal = scaledPicture(normalImage, size);
    m_selected = scaledPicture(selectedImage, size);
    m_disabled = scaledPicture(disabledImage, size);
}

void TiledImageWidget::setItemEnabled(bool enabled)
{
    setEnabled(enabled);
    // Painting follows this flag and not isEnabled(), so disabling a parent widget does not switch
    // to the disabled picture.
    m_bEnabled = enabled;
    update();
}

void TiledImageWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // Disabled wins over selected: a tile that is both shows the disabled picture.
    const QPixmap &picture = !m_bEnabled ? m_disabled : isSelected() ? m_selected : m_normal;
    if (!picture.isNull())
        painter.drawPixmap(rect(), picture);
    painter.end();
    QWidget::paintEvent(event);
}
