#include "gl/LayerTexture.h"

#include <QImage>
#include <QOpenGLContext>

#include <algorithm>
#include <cmath>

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

// The mip level nearest-mipmap filtering samples for a texture drawn at this
// size; 0 while the draw is at least half the texture's size, where linear
// filtering of the picture itself is as sharp and much cheaper.
int sampledLevel(const QSize &texture, const QSizeF &drawn)
{
    const double lod = std::log2(std::max(texture.width() / drawn.width(), texture.height() / drawn.height()));
    if (lod <= 1.0)
        return 0;
    const int deepest = int(std::floor(std::log2(std::max(texture.width(), texture.height()))));
    return std::min(int(std::ceil(lod + 0.5)) - 1, deepest);
}

} // namespace

LayerTexture::LayerTexture()
    : m_context(QOpenGLContext::currentContext())
{
    initializeOpenGLFunctions();
    m_texture = newLinearTexture();
    glBindTexture(GL_TEXTURE_2D, 0);
    if (m_context && m_context->hasExtension(QByteArrayLiteral("GL_ARB_copy_image")))
        m_copyImage = reinterpret_cast<CopyImageSubData>(m_context->getProcAddress("glCopyImageSubData"));
}

// A texture of one level, read with linear filtering and clamped at its
// edges; left bound.
GLuint LayerTexture::newLinearTexture()
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    return texture;
}

LayerTexture::~LayerTexture()
{
    if (QOpenGLContext::currentContext() != m_context)
        return;
    glDeleteTextures(1, &m_texture);
    if (m_reduced != 0)
        glDeleteTextures(1, &m_reduced);
}

void LayerTexture::update(const QImage &picture, qint64 sourceKey)
{
    if (holds(sourceKey))
        return;
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (picture.size() != m_size)
        allocate(picture.size());
    const DataLayout layout = dataLayout(picture.format());
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, m_size.width(), m_size.height(), layout.format, layout.type,
                    picture.constBits());
    m_sourceKey = sourceKey;
    m_holdsPicture = true;
    m_builtLevel = 0;
    m_reducedLevel = -1;
}

// The storage is chosen here, from BGRA data; only level 0 is defined, the
// mipmaps come from glGenerateMipmap, which stores them like level 0.
void LayerTexture::allocate(const QSize &size)
{
    m_size = size;
    m_sampledLevel = -1;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, m_size.width(), m_size.height(), 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
}

bool LayerTexture::holds(qint64 sourceKey) const
{
    return m_holdsPicture && m_sourceKey == sourceKey;
}

void LayerTexture::prepareFor(const QSizeF &drawn)
{
    const int level = sampledLevel(m_size, drawn);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    m_drawReduced = level > 0 && copyReduced(level);
    if (!m_drawReduced)
        sampleMipmaps(level);
}

void LayerTexture::buildMipmaps(int level)
{
    if (level <= m_builtLevel)
        return;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
    glGenerateMipmap(GL_TEXTURE_2D);
    m_builtLevel = level;
    m_sampledLevel = -1;
}

// The texture's own mipmaps feed the copy; its filter is left as it was.
bool LayerTexture::copyReduced(int level)
{
    if (!m_copyImage)
        return false;
    if (level == m_reducedLevel)
        return true;
    buildMipmaps(level);
    const QSize size(std::max(1, m_size.width() >> level), std::max(1, m_size.height() >> level));
    if (m_reduced == 0)
        m_reduced = newLinearTexture();
    else
        glBindTexture(GL_TEXTURE_2D, m_reduced);
    if (size != m_reducedSize) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.width(), size.height(), 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
        m_reducedSize = size;
    }
    m_copyImage(m_texture, GL_TEXTURE_2D, level, 0, 0, 0, m_reduced, GL_TEXTURE_2D, 0, 0, 0, 0, size.width(),
                size.height(), 1);
    m_reducedLevel = level;
    return true;
}

void LayerTexture::sampleMipmaps(int level)
{
    buildMipmaps(level);
    if (level == m_sampledLevel)
        return;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, level == 0 ? GL_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
    m_sampledLevel = level;
}

void LayerTexture::bind()
{
    glBindTexture(GL_TEXTURE_2D, m_drawReduced ? m_reduced : m_texture);
}

QSize LayerTexture::size() const
{
    return m_size;
}
