#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>

// Maps a click on a channel item into the source picture fitted into it: the
// result is in output pixels of the unrotated picture, origin at its top-left.
class SourcePointMapper
{
public:
    // visible: the view's visible scene rectangle; output: the output picture
    // size (already swapped for portrait); item: the item rectangle in scene
    // coordinates; source: the natural source size; rotation: whole degrees.
    SourcePointMapper(const QRectF &visible, const QSize &output, const QRect &item, const QSize &source,
                      int rotation);

    // False, with x and y untouched, for an empty view, output or source size,
    // a picture that fits to nothing, or a rotation other than 0/90/180/270.
    bool map(const QPointF &scenePoint, int &x, int &y) const;

    // The fitted picture in output pixels; null when there is none.
    QRect fittedRect() const;

private:
    static QRect fitCentred(const QSize &size, const QRect &bounds);
    bool isUsable() const;

    QRectF m_visible;
    QSize m_output;
    QRect m_item;
    QSize m_source;
    int m_rotation = 0;
    QRect m_outputItem;
};
