#pragma once

#include <QOpenGLFunctions>
#include <QSize>
#include <QSizeF>

class QImage;
class QOpenGLContext;

// One merge layer's picture in a texture of the merger's context, kept in
// the form Mesa's software rasteriser copies fastest: BGRA storage (asked for
// with unsized RGBA and BGRA data; a sized RGBA8 is always stored RGBA),
// premultiplied alpha, and no mip filter. A layer drawn smaller than half
// its size is drawn from a reduced copy: the mip level it would sample, copied
// into a texture of its own, as llvmpipe's fast path reads only level 0 of a
// texture without a mip filter. The same picture twice is uploaded once, and
// its reduced copy made once.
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
    // Readies sampling for a draw of that size: the picture itself, or its
    // reduced copy of the level the draw samples, made when missing.
    void prepareFor(const QSizeF &drawn);
    // Binds what the last prepareFor chose.
    void bind();
    QSize size() const;

private:
    using CopyImageSubData = void (*)(GLuint, GLenum, GLint, GLint, GLint, GLint, GLuint, GLenum, GLint, GLint,
                                      GLint, GLint, GLsizei, GLsizei, GLsizei);

    GLuint newLinearTexture();
    void allocate(const QSize &size);
    void buildMipmaps(int level);
    bool copyReduced(int level);
    void sampleMipmaps(int level);

    QOpenGLContext *m_context = nullptr;
    GLuint m_texture = 0;
    QSize m_size;
    qint64 m_sourceKey = 0;
    bool m_holdsPicture = false;
    // Levels above 0 built for the picture in the texture.
    int m_builtLevel = 0;
    // The level the minification filter samples down to, when sampling the
    // mipmaps (no copy function on this context).
    int m_sampledLevel = 0;
    // The reduced copy: which level of the present picture it holds (-1:
    // none), and whether draws take it.
    CopyImageSubData m_copyImage = nullptr;
    GLuint m_reduced = 0;
    QSize m_reducedSize;
    int m_reducedLevel = -1;
    bool m_drawReduced = false;
};
