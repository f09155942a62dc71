/*
 * Resizes and joins page pictures in place. prepare fits a document's page first and limits the
 * size afterwards, so a fitted page is held to the limit too; mergeNext then stacks two prepared
 * pages on one canvas.
 */
#include "DocumentPage.h"

#include <QDebug>
#include <QPainter>

namespace {

// The colour around a fitted page, and the file type of a paged document.
const QColor kPageBackground(245, 246, 247, 255);
constexpr int kDocumentFileType = 2;
// The largest side a picture reaches the GL worker with.
constexpr int kMaxSide = 7680;

}

void DocumentPage::prepare(QImage &picture, int fileType, float pageWidth, float pageHeight)
{
    if (fileType == kDocumentFileType && pageWidth != 0.0f && pageHeight != 0.0f)
        fitTo(picture, int(pageWidth), int(pageHeight));
    limitSize(picture);
}

void DocumentPage::fitTo(QImage &picture, int width, int height)
{
    // Null pictures and empty page sizes leave here, before the division by the picture's width.
    if (picture.width() == width || picture.isNull() || width <= 0 || height <= 0)
        return;
    const int scaledHeight = int(float(width) / float(picture.width()) * float(picture.height()));
    // A very flat picture can truncate to no height: 4000 x 1 at width 800 gives 0.
    if (scaledHeight <= 0)
        return;
    picture = picture.scaled(width, scaledHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                  .convertToFormat(QImage::Format_RGBA8888);
    // A result at least as tall as it is wide keeps its own height, without a canvas. A 1600 x
    // 1000 picture for an 800 x 1000 page becomes 800 x 500 and is centred with bands of 250.
    if (scaledHeight >= width)
        return;
    // A negative band cuts the page equally at top and bottom.
    const int band = (height - scaledHeight) / 2;
    QImage canvas(width, height, QImage::Format_RGBA8888);
    canvas.fill(kPageBackground);
    QPainter painter(&canvas);
    painter.drawImage(0, band, picture);
    painter.end();
    picture = canvas;
}

void DocumentPage::limitSize(QImage &picture)
{
    if (picture.width() <= kMaxSide && picture.height() <= kMaxSide)
        return;
    const float ratio = float(picture.height()) / float(picture.width());
    if (picture.height() > kMaxSide)
        picture = picture.scaled(int(kMaxSide / ratio), kMaxSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Limiting the height can leave the width too large: 12000 x 9000 becomes 10240 x 7680, then
    // 7680 x 5760. The ratio is from before either step.
    if (picture.width() > kMaxSide)
        picture = picture.scaled(kMaxSide, int(kMaxSide * ratio), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    picture = picture.convertToFormat(QImage::Format_RGBA8888);
}

void DocumentPage::mergeNext(float y, QImage &picture, const QImage &next)
{
    qDebug() << "ImageFilters::mergeNextPage";
    // The canvas has the picture's width, so a wider next page is cut at the right and a narrower
    // one leaves background there.
    QImage canvas(picture.width(), picture.height() + next.height(), picture.format());
    if (canvas.isNull())
        return;
    canvas.fill(kPageBackground);
    QPainter painter(&canvas);
    painter.setPen(QPen(Qt::gray, 2, Qt::SolidLine));
    // Any y not above 1 puts the next page on top, so callers must first check that y has left the
    // range 0 to 1.
    if (y > 1.0f) {
        painter.drawImage(0, 0, picture);
        painter.drawImage(0, picture.height(), next);
        painter.drawLine(0, picture.height(), picture.width(), picture.height());
    } else {
        painter.drawImage(0, 0, next);
        painter.drawImage(0, next.height(), picture);
        painter.drawLine(0, next.height(), next.width(), next.height());
    }
    painter.end();
    picture = canvas;
}
