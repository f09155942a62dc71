#include "UserPictureCopy.h"

#include <QBuffer>
#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryFile>

namespace {

// The file suffix of a decoded format; empty for a format not offered.
QString suffixOfFormat(const QByteArray &format)
{
    if (format == "jpeg" || format == "jpg")
        return QStringLiteral("jpg");
    if (format == "png" || format == "bmp" || format == "svg")
        return QString::fromLatin1(format);
    return QString();
}

UserPictureCopy::Result checkPicture(const QByteArray &bytes, const QString &source, QString &suffix)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    suffix = suffixOfFormat(reader.format());
    if (suffix.isEmpty() || !size.isValid()) {
        qInfo() << "AAAAA--user picture: not a picture:" << source;
        return UserPictureCopy::Result::NotPicture;
    }
    if (qint64(size.width()) * size.height() > UserPictureCopy::kMaxPixels) {
        qInfo() << "AAAAA--user picture: too many pixels:" << source << size;
        return UserPictureCopy::Result::TooLarge;
    }
    if (reader.read().isNull()) {
        qInfo() << "AAAAA--user picture: not a picture:" << source << reader.errorString();
        return UserPictureCopy::Result::NotPicture;
    }
    return UserPictureCopy::Result::Copied;
}

} // namespace

bool UserPictureCopy::liesInside(const QString &path, const QString &folder)
{
    const QString file = QFileInfo(path).canonicalFilePath();
    const QString root = QFileInfo(folder).canonicalFilePath();
    return !file.isEmpty() && !root.isEmpty() && file.startsWith(root + QLatin1Char('/'));
}

// What is written is the bytes that were checked, not the file read again.
UserPictureCopy::Result UserPictureCopy::copyInto(const QString &source, const QString &folder, int position,
                                                  qint64 maxBytes, QString &copy)
{
    if (QFileInfo(source).size() > maxBytes)
        return Result::TooLarge;
    QFile file(source);
    if (!QFileInfo(source).isFile() || !file.open(QIODevice::ReadOnly)) {
        qInfo() << "AAAAA--user picture: cannot read:" << source << file.errorString();
        return Result::NotPicture;
    }
    const QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes)
        return Result::TooLarge;
    QString suffix;
    const Result checked = checkPicture(bytes, source, suffix);
    if (checked != Result::Copied)
        return checked;
    const QString target = folder + QStringLiteral("/userImage")
                           + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss.zzz"))
                           + QString::number(position) + QLatin1Char('.') + suffix;
    QTemporaryFile out(folder + QStringLiteral("/.userImage-XXXXXX"));
    // The rename refuses an existing target; a failed one leaves the
    // temporary file to be removed.
    if (!out.open() || out.write(bytes) != bytes.size() || !out.flush() || !out.rename(target)) {
        qInfo() << source << target << "file copy failed";
        return Result::CopyFailed;
    }
    out.setAutoRemove(false);
    copy = target;
    return Result::Copied;
}
