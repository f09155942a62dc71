/*
 * Keeps one layer's picture in a GL texture and avoids uploads that would change nothing. A caller
 * asks holds first and calls update when it returns false; update reduces the picture on the CPU
 * if it is drawn small enough, uploads the result and records what the texture now contains.
 * Binding for drawing is a separate step, as upload leaves the texture bound but the constructor
 * does not.
 */
#include "gl/LayerTexture.h"

#include "vyoimage/PictureReducer.h"

#include <QOpenGLContext>

namespace {

// How the picture's bytes are read: 32-bit Qt pixels are native-endian
// words 0xAARRGGBB, which BGRA with the reversed packed type reads on either
// byte order.
struct DataLayout
{
    GLenum format;
    GLenum type;
};

DataLayout dataLayout(QImage::Format format)
{
    switch (format) {
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied:
    case QImage::Format_RGBX8888:
        return {GL_RGBA, GL_UNSIGNED_BYTE};
    default:
        return {GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV};
    }
}

// GL ES 2 has no row length for uploads; desktop GL and ES 3 have.
constexpr GLenum kUnpackRowLength = 0x0CF2;
constexpr GLenum kUnpackSkipRows = 0x0CF3;
constexpr GLenum kUnpackSkipPixels = 0x0CF4;

} // namespace

LayerTexture::LayerTexture()
    : m_context(QOpenGLContext::currentContext())
{
    initializeOpenGLFunctions();
    glGenTextures(1, &m_texture);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

LayerTexture::~LayerTexture()
{
    if (QOpenGLContext::currentContext() == m_context)
        glDeleteTextures(1, &m_texture);
}

// Compares reduction levels, not drawn sizes: a 1920 x 1080 part drawn at 480 x 270 or 400 x 225
// is level 2 both times, so resizing between them uploads nothing. The initial level of -1 makes
// this false until the first update.
bool LayerTexture::holds(qint64 sourceKey, const QRect &shown, const QSizeF &drawn) const
{
    return m_level >= 0 && m_sourceKey == sourceKey && m_shown == shown
        && m_level == PictureReducer::levelFor(shown.size(), drawn);
}

void LayerTexture::update(const QImage &picture, qint64 sourceKey, const QRect &shown, const QSizeF &drawn,
                          bool opaque)
{
    m_opaque = opaque;
    const int level = PictureReducer::levelFor(shown.size(), drawn);
    if (level > 0) {
        PictureReducer::reduce(picture, shown, level, m_reduced);
        upload(m_reduced, m_reduced.rect());
    } else {
        // Frees the reduced copy, which a full-size upload does not need.
        m_reduced = QImage();
        upload(picture, shown);
    }
    m_sourceKey = sourceKey;
    m_shown = shown;
    m_level = level;
}

// The storage is defined again only for another size, from BGRA data.
void LayerTexture::upload(const QImage &picture, const QRect &part)
{
    glBindTexture(GL_TEXTURE_2D, m_texture);
    if (part.size() != m_size) {
        m_size = part.size();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, m_size.width(), m_size.height(), 0, GL_BGRA, GL_UNSIGNED_BYTE,
                     nullptr);
    }
    const DataLayout layout = dataLayout(picture.format());
    // Rows without gaps need no unpack offsets. A reduced picture takes this path, being uploaded
    // entire from its own buffer.
    const bool whole = part == picture.rect() && picture.bytesPerLine() == picture.width() * 4;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (!whole) {
        // The row length counts pixels, hence the division by 4. For a part at 10, 20 in a picture
        // 200 wide, GL starts at byte 20 * 800 + 10 * 4 = 16040 and steps 800 bytes per row.
        glPixelStorei(kUnpackRowLength, int(picture.bytesPerLine() / 4));
        glPixelStorei(kUnpackSkipRows, part.y());
        glPixelStorei(kUnpackSkipPixels, part.x());
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, m_size.width(), m_size.height(), layout.format, layout.type,
                    picture.constBits());
    // These settings belong to the context and would skew later uploads, including whole ones
    // here, which do not set them.
    if (!whole) {
        glPixelStorei(kUnpackRowLength, 0);
        glPixelStorei(kUnpackSkipRows, 0);
        glPixelStorei(kUnpackSkipPixels, 0);
    }
}

void LayerTexture::bind()
{
    glBindTexture(GL_TEXTURE_2D, m_texture);
}
