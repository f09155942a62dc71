/*
 * Turns a picture into a thumbnail of fixed size, either filling the target with rounded corners
 * or fitted whole inside it. For filling, a cut is first worked out in scaled coordinates, then
 * mapped back onto the source, so that only those pixels are scaled and painted through the
 * rounded clip. Fitting needs no cut and is a single smooth scale. Nothing is kept between calls.
 */
#include "ThumbnailPreparation.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Guards the divisions by width and height further down; negative sides, as in a default QSize,
// count as empty too.
bool isEmptyPair(const QSize &source, const QSize &target)
{
    return source.width() <= 0 || source.height() <= 0 || target.width() <= 0 || target.height() <= 0;
}

// The part without copying it where the pixels can be shared, and thinned
// cheaply to four times the target first when it is much larger.
QImage scalablePart(const QImage &source, const QRect &part, const QSize &target)
{
    // At 32 bits a pixel takes 4 bytes, so the view can start inside the source's buffer and keep
    // its stride. It does not own those pixels: the source must outlive it, and the part must lie
    // within the source.
    QImage view = source.depth() == 32
                      ? QImage(source.constBits() + part.y() * source.bytesPerLine() + part.x() * 4, part.width(),
                               part.height(), source.bytesPerLine(), source.format())
                      : source.copy(part);
    const QSize thinned = target * 4;
    // Each side is limited on its own: a 2000x2000 part for a 100x100 target drops to 400x400
    // before the smooth scale.
    if (view.width() > thinned.width() || view.height() > thinned.height())
        view = view.scaled(view.size().boundedTo(thinned), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return view;
}

} // namespace

ThumbnailPreparation::CoverCut ThumbnailPreparation::coverCut(const QSize &source, const QSize &target, bool fromTop)
{
    if (isEmptyPair(source, target))
        return CoverCut();
    const int w = target.width();
    const int h = target.height();
    CoverCut result;
    // The source is relatively wider than the target, so the heights are matched and the sides
    // cut: 400x200 for 100x100 scales to 200x100, cut at x = 50.
    if (double(source.width()) / w > double(source.height()) / h) {
        result.scaled = QSize(int(double(source.width()) * h / source.height()), h);
        result.cut = QRect((result.scaled.width() - w) / 2, 0, w, h);
    } else {
        result.scaled = QSize(w, int(double(source.height()) * w / source.width()));
        result.cut = QRect(0, fromTop ? 0 : (result.scaled.height() - h) / 2, w, h);
    }
    return result;
}

QImage ThumbnailPreparation::coverRounded(const QImage &source, const QSize &target, int cornerRadius, bool fromTop)
{
    if (isEmptyPair(source.size(), target))
        return QImage();
    const CoverCut cover = coverCut(source.size(), target, fromTop);
    // The cut mapped back onto the picture: the only pixels worth scaling.
    const double sx = double(source.width()) / cover.scaled.width();
    const double sy = double(source.height()) / cover.scaled.height();
    const QRectF part(cover.cut.x() * sx, cover.cut.y() * sy, cover.cut.width() * sx, cover.cut.height() * sy);
    // Rounding outwards keeps partly covered edge pixels but can step past the picture; the
    // intersection brings the part back inside, which the shared view relies on.
    const QRect aligned = part.toAlignedRect() & source.rect();
    const QImage covered =
        scalablePart(source, aligned, target).scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    QImage result(target, QImage::Format_RGBA8888);
    // A new QImage has undefined pixels, and the corners outside the clip are not painted.
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(target)), cornerRadius, cornerRadius);
    painter.setClipPath(clip);
    painter.drawImage(QPoint(0, 0), covered);
    painter.end();
    return result;
}

QImage ThumbnailPreparation::fitted(const QImage &source, const QSize &target)
{
    if (isEmptyPair(source.size(), target))
        return QImage();
    // The larger ratio decides: 400x100 into 100x100 gives 4, so the result is 100x25.
    const double s = qMax(double(source.width()) / target.width(), double(source.height()) / target.height());
    const QSize size(int(source.width() / s), int(source.height() / s));
    // A very thin picture can truncate to nothing, as 1000x1 into 100x100 gives 100x0; it yields a
    // null image as well.
    if (size.isEmpty())
        return QImage();
    return source.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}
