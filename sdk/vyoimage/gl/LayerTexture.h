#pragma once

#include <QOpenGLFunctions>
#include <QSize>
#include <QSizeF>

class QImage;
class QOpenGLContext;

// One merge layer's picture in a texture of the merger's context, kept in
// the form Mesa's software rasteriser copies fastest: BGRA storage (asked for
// with unsized RGBA and BGRA data; a sized RGBA8 is always stored RGBA),
// premultiplied alpha, and no mip filter unless the layer is drawn smaller
// than half its size. The same picture twice is uploaded once, and its
// mipmaps are built once.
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

    // Puts picture into the texture unless it is the picture put there
    // last: premultiplied BGRA words (Format_ARGB32_Premultiplied,
    // Format_RGB32), or premultiplied RGBA bytes (Format_RGBA8888 and its
    // relatives), which GL turns into BGRA as it stores them.
    void update(const QImage &picture, qint64 sourceKey);
    // Whether the picture of that key is the one in the texture.
    bool holds(qint64 sourceKey) const;
    // Readies sampling for a draw of that size: the picture alone, or its
    // mipmaps down to the level the draw samples, built when missing.
    void prepareFor(const QSizeF &drawn);
    void bind();
    QSize size() const;

private:
    void allocate(const QSize &size);

    QOpenGLContext *m_context = nullptr;
    GLuint m_texture = 0;
    QSize m_size;
    qint64 m_sourceKey = 0;
    bool m_holdsPicture = false;
    // Levels above 0 built for the picture in the texture.
    int m_builtLevel = 0;
    // The level the minification filter samples down to.
    int m_sampledLevel = 0;
};
