#pragma once

#include <QImage>
#include <QList>
#include <QPointer>
#include <QRectF>

class QGraphicsItem;
class QGraphicsObject;
class QRegion;
class QTransform;
class QWidget;

namespace VyoPainterBase {

// The strokes the pen is drawing, over a picture of the board as it was
// when the first of them began. While only they change, a repaint copies
// that picture and paints them alone over it: on a crowded board the items
// beneath a stroke are not painted again at every sample. Anything else
// that repaints ends the layer, and the board renders as usual from then on.
// Interface thread only.
class BoardLiveLayer
{
public:
    bool isActive() const { return !m_beneath.isNull(); }
    // Begins over the board's current picture, of a scene of so many
    // items; the strokes join it as their items appear.
    void begin(const QImage &beneath, int sceneItemCount);
    // A stroke's item, drawn on top of the board: false (and the layer
    // ended) when some other visible item of the scene lies above it.
    bool join(QGraphicsObject *item, const QList<QGraphicsItem *> &sceneItems);
    void end();
    // Ends unless the scene holds the items it had plus the strokes, each
    // still shown.
    void checkItems(int sceneItemCount);

    // The live strokes' input runs: what the board repaints meanwhile is
    // theirs.
    void setInputRunning(bool running) { m_inputRunning = running; }
    // A content repaint of the scene area; from anything but the strokes'
    // input it ends the layer.
    void noteRepaint(const QRectF &sceneArea);
    // The areas the scene reports changed: the layer ends unless each is
    // the strokes' own.
    void noteChanged(const QList<QRectF> &sceneAreas);

    // The area (picture pixels) of the picture: the picture beneath, the
    // strokes over it, clipped to the area.
    void paint(QImage &picture, const QRect &area, const QTransform &sceneToPicture, QWidget *widget) const;
    // The widget's region from the board's picture while the layer holds;
    // false when the picture does not map the widget one to one.
    bool show(QWidget *widget, const QImage &picture, const QRegion &region) const;

private:
    QImage m_beneath;
    QList<QPointer<QGraphicsObject>> m_items;
    // What the strokes repainted since the scene last reported its changes.
    QRectF m_expected;
    bool m_inputRunning = false;
    int m_sceneItemCount = 0;
};

} // namespace VyoPainterBase
