#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QVector>

// Writes a looping animated GIF of pictures in one ink colour: each frame's
// alpha becomes one of 15 shades between the matte (the background the
// picture is shown on) and the ink; a clear pixel is transparent. The image
// data uses only literal codes (a clear code every few pixels keeps the
// code width at 5 bits), which every decoder reads and which is plenty for
// icons of a few hundred pixels.
class GifWriter
{
public:
    GifWriter(const QSize &size, const QColor &ink, const QColor &matte);

    // A frame drawn in any colour: only its alpha is used.
    void addFrame(const QImage &frame, int delayCentiseconds);
    QByteArray bytes() const;

private:
    QByteArray imageData(const QImage &frame) const;

    QSize m_size;
    QColor m_ink;
    QColor m_matte;
    QByteArray m_frames;
};
