#include "gl/merger/LayerPicture.h"

#include <QtEndian>

#include <algorithm>

namespace {

// Whether every pixel of an RGBA8888 picture has alpha 255; stops at the
// first row that has not.
bool isOpaque(const QImage &picture)
{
    const int width = picture.width();
    const quint32 alpha = qToLittleEndian(0xff000000u);
    for (int y = 0; y < picture.height(); ++y) {
        const auto *words = reinterpret_cast<const quint32 *>(picture.constScanLine(y));
        quint32 all = ~0u;
        for (int x = 0; x < width; ++x)
            all &= words[x];
        if ((all & alpha) != alpha)
            return false;
    }
    return true;
}

} // namespace

QImage LayerPicture::sharedView(const QImage &picture, QImage::Format format)
{
    auto *kept = new QImage(picture);
    return QImage(
        kept->constBits(), kept->width(), kept->height(), kept->bytesPerLine(), format,
        [](void *info) { delete static_cast<QImage *>(info); }, kept);
}

// Channels publish their pictures premultiplied already, so an RGBA8888
// picture without the flag holds premultiplied pixels.
QImage LayerPicture::prepared(const QImage &picture, bool premultiplyHere)
{
    switch (picture.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_RGBX8888:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGBA8888_Premultiplied:
        return picture;
    case QImage::Format_RGBA8888:
        if (!premultiplyHere)
            return picture;
        // Screen shares come as RGBA8888 opaque throughout: read as RGBX8888
        // they need no premultiplying and no blending.
        if (isOpaque(picture))
            return sharedView(picture, QImage::Format_RGBX8888);
        return picture.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    default:
        break;
    }
    return picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                             : QImage::Format_RGB32);
}

QSizeF LayerPicture::fittedSize(const QSize &texture, const QRect &area)
{
    const double factor = std::min(double(area.width()) / texture.width(), double(area.height()) / texture.height());
    return QSizeF(texture.width() * factor, texture.height() * factor);
}

QRectF LayerPicture::fittedTarget(const QSize &texture, const QRect &area)
{
    const QSizeF drawn = fittedSize(texture, area);
    const QPointF topLeft(area.x() + (area.width() - drawn.width()) / 2.0,
                          area.y() + (area.height() - drawn.height()) / 2.0);
    return QRectF(topLeft, drawn);
}
