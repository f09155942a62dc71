#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace VyoPainterBase {

// The board's picture coding: PNG for pictures with alpha, else JPG;
// decoding reads the header first and refuses pictures above the board's
// pixel bound. It stands alone so that the shared picture and its holder
// both code pictures without knowing each other. GUI thread: it makes
// QPixmap objects.
class PictureCoding
{
public:
    // The data size previews and thumbnails aim at.
    static constexpr double kThumbnailBytes = 20480.0;

    static QByteArray encodePixmap(const QPixmap &pixmap);
    // Null for bytes that do not decode or a picture above the bound.
    static QPixmap decodePixmap(const QByteArray &bytes, bool useReader);
    // The picture again, scaled to about kThumbnailBytes of data.
    static QByteArray makeThumbnailData(const QPixmap &pixmap);
    // Data of kThumbnailBytes or more read back at a reduced size.
    static QByteArray compressPixData(const QByteArray &bytes);
    static QPixmap loadPixmap(const QString &path);
    static bool isWithinPixelBound(const QSize &size);
};

} // namespace VyoPainterBase
