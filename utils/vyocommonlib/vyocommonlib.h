#pragma once

#include "totalcommon.h"
#include "vyocommonlib_global.h"

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QVector>

// Image helpers of the common widget library: folder image lists and pixmaps
// scaled to fill a target, centre-cropped and clipped to rounded corners.
class VYOCOMMONLIB_EXPORT vyocommonlib
{
public:
    vyocommonlib() = default;

    // Appends the image files below folder to output. animatedOnly lists
    // "webp"/"gif" (any case) at the top level; otherwise, and in every
    // sub-folder, only the suffixes "jpg", "bmp", "png" and "svg" count.
    static void getImageFromPath(const QString &folder, QVector<QString> &output, bool animatedOnly);

    static bool scaleAndClipPixmap(const QPixmap &source, QSize target, int radius, QPixmap &output);
    // The picture in bytes, or a null one when its header is unreadable or
    // names more than maxPixels pixels: such a picture is never decoded.
    static QImage readBoundedImage(const QByteArray &bytes, qint64 maxPixels);
    static bool scaleAndClipPixmap2(const QPixmap &source, QSizeF target, double radius, QPixmap &output);
};
