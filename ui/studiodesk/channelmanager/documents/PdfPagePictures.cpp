#include "PdfPagePictures.h"

#include "studiodesk/channelmanager/PptThumbTask.h"

#include <QBuffer>
#include <QDebug>
#include <QFile>
#include <QPainter>

namespace {

QByteArray pngOfPagePicture(const QImage &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (picture.isNull() || !buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG"))
        return QByteArray();
    return bytes;
}

// A file cut short would pass for a page: it goes.
bool writePagePictureFile(const QString &path, const QByteArray &png)
{
    if (png.isEmpty())
        return false;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(png) == png.size() && file.flush())
        return true;
    file.remove();
    return false;
}

} // namespace

PdfPagePictures PdfPagePictures::encode(const QImage &page, const QSize &thumbnailSize)
{
    PdfPagePictures pictures;
    const QImage picture = onWhite(page);
    pictures.m_page = pngOfPagePicture(picture);
    // Thumbnails keep their alpha channel, as slide thumbnails do. A page's
    // top tells pages apart; their middles look alike.
    const QImage thumbnail = PptThumbTask::coverThumbnail(picture, thumbnailSize, true);
    pictures.m_thumbnail = pngOfPagePicture(thumbnail.convertToFormat(QImage::Format_ARGB32));
    return pictures;
}

// Opaque, so the page is stored without an alpha channel: the same pixels in
// a quarter less data to compress, and the thumbnail scales without the
// premultiplying an alpha channel costs.
QImage PdfPagePictures::onWhite(const QImage &page)
{
    QImage canvas(page.size(), QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.drawImage(0, 0, page);
    painter.end();
    return canvas;
}

bool PdfPagePictures::write(const QString &folder, int number) const
{
    if (!writePagePictureFile(folder + QStringLiteral("/Page%1.png").arg(number), m_page)) {
        qInfo() << "generate page image failed : " << number;
        return false;
    }
    if (!writePagePictureFile(folder + QStringLiteral("/Thumbnail%1.png").arg(number), m_thumbnail))
        qInfo() << "generate thumbnail failed : " << number;
    return true;
}
