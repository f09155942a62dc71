#pragma once

#include <QImage>
#include <QOpenGLFunctions>
#include <QRect>
#include <QSize>
#include <QSizeF>

class QOpenGLContext;

// One merge layer's picture in a texture of the merger's context, kept in
// the form Mesa's software rasteriser copies fastest: BGRA storage (asked for
// with unsized RGBA and BGRA data; a sized RGBA8 is always stored RGBA),
// premultiplied alpha, one level and no mip filter. The texture holds just
// the part of the picture the layer shows; a layer drawn at less than half
// that size gets it reduced on the CPU first (PictureReducer), so a
// changing picture costs a quarter of the upload and no mipmaps. The same
// picture, part and level again cost nothing.
//
// Made, used and destroyed with its context current, on the merger's thread;
// a texture destroyed while another context is current is left to die with
// its own context.
class LayerTexture : protected QOpenGLFunctions
{
public:
    LayerTexture();
    ~LayerTexture();
    Q_DISABLE_COPY(LayerTexture)

    // Whether the texture holds that part of the picture of that key, drawn
    // at that size.
    bool holds(qint64 sourceKey, const QRect &shown, const QSizeF &drawn) const;
    // Puts the part shown of the picture into the texture, reduced for a
    // draw of that size: premultiplied BGRA words (Format_ARGB32_Premultiplied,
    // Format_RGB32), or premultiplied RGBA bytes (Format_RGBA8888 and its
    // relatives), which GL turns into BGRA as it stores them.
    void update(const QImage &picture, qint64 sourceKey, const QRect &shown, const QSizeF &drawn, bool opaque);
    void bind();
    // Whether what the texture holds has no transparent pixel.
    bool isOpaque() const { return m_opaque; }
    // What the texture holds.
    QSize size() const { return m_size; }

private:
    void upload(const QImage &picture, const QRect &part);

    QOpenGLContext *m_context = nullptr;
    GLuint m_texture = 0;
    QSize m_size;
    qint64 m_sourceKey = 0;
    QRect m_shown;
    int m_level = -1;
    bool m_opaque = false;
    // The reduced picture, kept so its buffer serves the next frame.
    QImage m_reduced;
};
