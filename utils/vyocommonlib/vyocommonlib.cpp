/*
 * Collects image paths from a folder tree, decodes pictures under a pixel limit, and fits pixmaps
 * into a target size with rounded corners. Both scaling methods follow one path: equal proportions
 * are scaled directly, otherwise the picture is scaled to cover the target and the overhang is
 * cropped evenly from both sides. The result is then painted through a rounded clip onto a
 * transparent image. They return false and leave output untouched when the source is null or the
 * target has no area.
 */
#include "vyocommonlib.h"

#include <QBuffer>
#include <QDebug>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// Absorbs rounding in the divisions: 1920x1080 and 1280x720 count as equal, while 1366x768 differs
// by about 0.0009 and is cropped.
constexpr double kAspectTolerance = 0.000001;

const QStringList kStaticSuffixes{QStringLiteral("jpg"), QStringLiteral("bmp"), QStringLiteral("png"),
                                  QStringLiteral("svg")};

// Decides by the text after the last dot alone; the file is not opened.
bool isWantedImage(const QFileInfo &file, bool animatedOnly)
{
    const QString suffix = file.suffix();
    if (animatedOnly)
        return suffix.compare(QLatin1String("webp"), Qt::CaseInsensitive) == 0
            || suffix.compare(QLatin1String("gif"), Qt::CaseInsensitive) == 0;
    return kStaticSuffixes.contains(suffix);
}

// A new QImage holds undefined pixels, so the fill is needed before anything is painted on part of
// it.
QImage transparentImage(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Stretched fits the whole picture to the image. AtOrigin draws it unscaled from the top left
// corner, and whatever goes past the edge is lost.
enum class Placement { AtOrigin, Stretched };

// Paints picture onto a transparent image of the given size, clipped to a
// rounded rectangle over the whole image.
QPixmap clipRounded(const QPixmap &picture, QSize size, double radius, Placement placement)
{
    QImage image = transparentImage(size);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath path;
    path.addRoundedRect(QRectF(image.rect()), radius, radius, Qt::AbsoluteSize);
    painter.setClipPath(path);
    if (placement == Placement::Stretched)
        painter.drawPixmap(image.rect(), picture);
    else
        painter.drawPixmap(0, 0, picture);
    painter.end();
    return QPixmap::fromImage(image);
}

// The source painted scaled (aspect kept, smooth) onto a transparent image of
// exactly the given size.
QPixmap paintScaled(const QPixmap &source, QSize size)
{
    // Keeping the aspect can leave the scaled picture slightly smaller than asked. Painting it
    // onto an image of the exact size keeps the dimensions the caller crops by; a gap stays
    // transparent.
    const QPixmap scaled = source.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage image = transparentImage(size);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.drawPixmap(0, 0, scaled);
    painter.end();
    return QPixmap::fromImage(image);
}

// Heights must not be zero; both callers reject null sources and empty targets first.
bool sameAspect(double targetW, double targetH, double sourceW, double sourceH)
{
    return std::fabs(targetW / targetH - sourceW / sourceH) <= kAspectTolerance;
}

} // namespace

// Appends to output without clearing it, so results of several folders can be gathered in one
// list.
void vyocommonlib::getImageFromPath(const QString &folder, QVector<QString> &output, bool animatedOnly)
{
    if (folder.isEmpty())
        return;
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo entry = it.fileInfo();
        if (entry.isDir()) {
            // A link to a folder may lead back up the tree; it is not walked.
            if (!entry.isSymLink())
                getImageFromPath(entry.filePath(), output, false);
            continue;
        }
        if (isWantedImage(entry, animatedOnly))
            output.append(entry.filePath());
    }
}

QImage vyocommonlib::readBoundedImage(const QByteArray &bytes, qint64 maxPixels)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The size comes from the reader before the pixels are decoded, so an oversized picture is
    // turned away without allocating its memory. A picture whose size cannot be told is refused as
    // well.
    const QSize size = reader.size();
    // One side is widened before multiplying: 65536 x 65536 would overflow a 32-bit int.
    if (!size.isValid() || qint64(size.width()) * size.height() > maxPixels) {
        qInfo() << "picture refused, size:" << size;
        return QImage();
    }
    return reader.read();
}

bool vyocommonlib::scaleAndClipPixmap(const QPixmap &source, QSize target, int radius, QPixmap &output)
{
    if (source.isNull() || target.isEmpty())
        return false;
    const int tw = target.width();
    const int th = target.height();
    const int sw = source.width();
    const int sh = source.height();
    if (target == source.size() || sameAspect(tw, th, sw, sh)) {
        output = clipRounded(source, target, radius, Placement::Stretched);
        return true;
    }
    QPixmap picture;
    // The source is wider than the target. 400x200 into 100x100 compares 4 with 2, scales to
    // 200x100 and cuts 50 pixels from the left and right.
    if (double(sw) / tw > double(sh) / th) {
        picture = paintScaled(source, QSize(int(double(sw) * th / sh), th));
        if (picture.width() != tw)
            picture = picture.copy((picture.width() - tw) / 2, 0, tw, th);
    } else {
        // The source is taller: 200x400 into 100x100 scales to 100x200 and loses 50 pixels at the
        // top and bottom.
        picture = paintScaled(source, QSize(tw, int(double(sh) * tw / sw)));
        if (picture.height() != th)
            picture = picture.copy(0, (picture.height() - th) / 2, tw, th);
    }
    output = clipRounded(picture, target, radius, Placement::AtOrigin);
    return true;
}

bool vyocommonlib::scaleAndClipPixmap2(const QPixmap &source, QSizeF target, double radius, QPixmap &output)
{
    const double tw = target.width();
    const double th = target.height();
    // The fractions are cut off, so a side of 0.5 becomes 0 and is rejected before it is used as a
    // divisor.
    const int itw = int(tw);
    const int ith = int(th);
    if (source.isNull() || itw <= 0 || ith <= 0)
        return false;
    const double sw = source.width();
    const double sh = source.height();
    if (target == QSizeF(source.size()) || sameAspect(tw, th, sw, sh)) {
        const QPixmap scaled = source.scaled(itw, ith, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // Without a positive radius there is nothing to clip, and the scaled pixmap is handed over
        // as it is.
        output = radius > 0 ? clipRounded(scaled, target.toSize(), radius, Placement::AtOrigin) : scaled;
        return true;
    }
    QPixmap picture;
    if (sw / tw > sh / th) {
        picture = source.scaled(int(sw * ith / sh), ith, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // A fractional tw never equals the whole width, so the crop runs: with tw = 99.5 and a
        // picture 200 wide, it starts at int(50.25) = 50 and takes 99 pixels.
        if (picture.width() != tw)
            picture = picture.copy(int((picture.width() - tw) / 2), 0, itw, ith);
    } else {
        picture = source.scaled(itw, int(sh * itw / sw), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (picture.height() != th)
            picture = picture.copy(0, int((picture.height() - th) / 2), itw, ith);
    }
    // The canvas uses the truncated sides, the same ones the crop used, so the picture fits
    // without another scaling.
    output = clipRounded(picture, QSize(itw, ith), radius, Placement::AtOrigin);
    return true;
}
