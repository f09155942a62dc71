#pragma once

#include <QColor>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>

class QGraphicsItem;

// Stands where the board's scene and view will be: a plain scene without an
// item index (items change their rectangles unannounced, as on the board)
// shown in a plain view.
class BoardSceneFixture
{
public:
    BoardSceneFixture();

    QGraphicsScene &scene() { return m_scene; }
    QGraphicsView &view() { return m_view; }

    // The item alone, painted over a background into a picture of the scene
    // area; the item leaves the scene again.
    QImage render(QGraphicsItem *item, const QRectF &area, const QColor &background);

    // Pixels of the picture that differ from the background.
    static int inkedPixels(const QImage &picture, const QColor &background);

private:
    QGraphicsScene m_scene;
    QGraphicsView m_view;
};
