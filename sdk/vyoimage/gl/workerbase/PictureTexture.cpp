#include "gl/workerbase/PictureTexture.h"

#include <QImage>
#include <QOpenGLTexture>
#include <QtDebug>

#include <exception>

namespace {

// Byte order R, G, B, A in memory, as GL_RGBA uploads expect, and straight
// colour, as the programs take it: premultiplied bytes are converted.
bool isStraightRgbaBytes(QImage::Format format)
{
    return format == QImage::Format_RGBA8888 || format == QImage::Format_RGBX8888;
}

} // namespace

PictureTexture::PictureTexture() = default;

PictureTexture::~PictureTexture() = default;

void PictureTexture::bind(const QImage &picture)
{
    const bool changed =
        picture.width() != m_width || picture.height() != m_height || picture.hasAlphaChannel() != m_hasAlpha;
    if (picture.isNull())
        qDebug("[OpenglWorkerBase::bindQtTexture]null picture; the texture stays");
    else if (changed)
        replace(picture);
    else if (m_texture)
        update(picture);
    if (m_texture)
        m_texture->bind();
}

QOpenGLTexture *PictureTexture::texture() const
{
    return m_texture.get();
}

void PictureTexture::reset()
{
    m_texture.reset();
    m_width = 0;
    m_height = 0;
    m_hasAlpha = false;
}

QImage PictureTexture::straightRgba(const QImage &picture)
{
    return isStraightRgbaBytes(picture.format()) ? picture : picture.convertToFormat(QImage::Format_RGBA8888);
}

void PictureTexture::replace(const QImage &picture)
{
    m_texture.reset();
    // Drawn at its own size into the worker's framebuffer, so mipmaps would
    // only be rebuilt on every upload and never sampled.
    m_texture = std::make_unique<QOpenGLTexture>(picture, QOpenGLTexture::DontGenerateMipMaps);
    m_texture->setWrapMode(QOpenGLTexture::ClampToEdge);
    m_texture->setMinificationFilter(QOpenGLTexture::Linear);
    m_texture->setMagnificationFilter(QOpenGLTexture::Linear);
    m_width = picture.width();
    m_height = picture.height();
    m_hasAlpha = picture.hasAlphaChannel();
}

// Level 0 is rewritten in place. The picture goes in as straight RGBA bytes
// whatever its format, as the texture was made.
void PictureTexture::update(const QImage &picture)
{
    try {
        const QImage rgba = straightRgba(picture);
        m_texture->setData(0, QOpenGLTexture::RGBA, QOpenGLTexture::UInt8, rgba.constBits());
    } catch (const std::exception &error) {
        qInfo().noquote().nospace() << "[OpenglWorkerBase::bindQtTexture]Exception caught while setting texture data: "
                                    << error.what();
    }
}
