/*
 * Paints an item through a real scene into an image and counts the pixels that differ from the
 * background.
 */
#include "BoardSceneFixture.h"

#include <QGraphicsItem>
#include <QPainter>

BoardSceneFixture::BoardSceneFixture()
    : m_view(&m_scene)
{
    m_scene.setItemIndexMethod(QGraphicsScene::NoIndex);
}

QImage BoardSceneFixture::render(QGraphicsItem *item, const QRectF &area, const QColor &background)
{
    QImage picture(area.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(background);
    m_scene.addItem(item);
    {
        // The scope ends the painter before the picture is handed out.
        QPainter painter(&picture);
        m_scene.render(&painter, QRectF(QPointF(), area.size()), area);
    }
    // Removing the item gives its ownership back to the caller.
    m_scene.removeItem(item);
    return picture;
}

int BoardSceneFixture::inkedPixels(const QImage &picture, const QColor &background)
{
    const QRgb plain = background.rgba();
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32);
    int inked = 0;
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            // The comparison is exact, so a faint antialiased edge pixel counts as inked.
            if (pixels.pixel(x, y) != plain)
                ++inked;
        }
    }
    return inked;
}
