/*
 * Turns a picture file into a small square avatar and encodes it as PNG. Cheap checks on the file
 * and the picture's stated size come before decoding, so an oversized picture is refused without
 * being unpacked. The error text is written on failure only, and the pointer must not be null.
 */
#include "AvatarPicture.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>

namespace {

QString avatarText(const char *text)
{
    return QCoreApplication::translate("AvatarPicture", text);
}

} // namespace

QImage AvatarPicture::load(const QString &path, QString *error)
{
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable()) {
        *error = avatarText("The picture cannot be opened.");
        return QImage();
    }
    if (file.size() > MaxFileBytes) {
        *error = avatarText("The picture is larger than 32 MB.");
        return QImage();
    }
    QImageReader reader(path);
    // Applies the orientation stored in a photo, which may swap width and height; the crop below
    // therefore uses the decoded size.
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (!reader.canRead() || size.isEmpty()) {
        *error = avatarText("This file is not a picture that can be read.");
        return QImage();
    }
    if (size.width() > MaxSourceSide || size.height() > MaxSourceSide) {
        *error = avatarText("The picture is larger than 10000 x 10000 pixels.");
        return QImage();
    }
    QImage picture = reader.read();
    if (picture.isNull()) {
        *error = avatarText("This file is not a picture that can be read.");
        return QImage();
    }
    // A 4000 x 3000 picture is cut to 3000 x 3000 from x = 500, then scaled to 256. One of 100 x
    // 80 becomes 80 x 80 and is not enlarged.
    const int side = qMin(picture.width(), picture.height());
    picture = picture.copy((picture.width() - side) / 2, (picture.height() - side) / 2, side, side);
    if (side > Side)
        picture = picture.scaled(Side, Side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

QByteArray AvatarPicture::toPng(const QImage &avatar)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    avatar.save(&buffer, "PNG");
    return bytes;
}
