#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// A picture file the user chose as their avatar, made into what the web
// service keeps: a square PNG of at most Side x Side pixels. Files too large
// to be a picture are refused before they are decoded. Any thread.
class AvatarPicture
{
public:
    static const int Side = 256;
    static const qint64 MaxFileBytes = 32 * 1024 * 1024;
    static const int MaxSourceSide = 10000;

    // The centre square of the picture, scaled down to Side; a null picture
    // and a reason in error when the file is not a picture that can be read.
    static QImage load(const QString &path, QString *error);
    static QByteArray toPng(const QImage &avatar);
};
