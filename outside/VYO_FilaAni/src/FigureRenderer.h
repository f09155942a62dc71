#pragma once

#include "FigureModel.h"

#include <QImage>
#include <QSize>

// Draws one loaded figure with QPainter: a body and a head that turns with
// the head's angles, eyes that close and a mouth that opens, over a picture
// scaled to the output size. Not thread-safe: the library calls it under
// its lock.
class FigureRenderer
{
public:
    void load(const FigureModel &model, const QSize &output);
    void unload();
    bool isLoaded() const { return !m_output.isEmpty(); }

    // The picture (RGBA8888 pixels of width by height) with the figure over
    // it, at the output size; null for a picture that is not there.
    const QImage *render(const float *coefficients, int count, const unsigned char *pixels, int width, int height,
                         bool overBackground);

private:
    void drawFigure(QPainter &painter, const float *coefficients, int count, bool overBackground) const;

    FigureModel m_model;
    QSize m_output;
    QImage m_frame;
};
