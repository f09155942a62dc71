/*
 * Tests a path for existence, suffix, kind and size in that order and stops at the first failure.
 * Outputs not reached by then keep the caller's values.
 */
#include "LocalFileCheck.h"

#include "studiodesk/contentmanager/FileFilterTable.h"

#include <QDebug>
#include <QFileInfo>

LocalFileCheck::Result LocalFileCheck::check(const QString &path, QString &baseName,
                                             SupportedFileType::Code &fileType, qint64 &size, QString &suffix)
{
    const QFileInfo info(path);
    // A folder is answered like a missing file.
    if (!info.exists() || !info.isFile()) {
        qInfo() << "the file is not exist : " << path;
        return FileNotExist;
    }
    // "Talk.v2.PPTX" gives the suffix "pptx" and, below, the base name "Talk.v2".
    suffix = info.suffix().toLower();
    if (suffix.isEmpty()) {
        qInfo() << "the file suffix is empty";
        return FileTypeNotSupported;
    }
    const SupportedFileType::Code kind = FileFilterTable::localKindOf(suffix);
    if (kind == SupportedFileType::NoFileType) {
        qInfo() << "the file suffix is not supported";
        return FileTypeNotSupported;
    }
    fileType = kind;
    baseName = info.completeBaseName();
    size = info.size();
    // 20971520 bytes still pass, one more does not. Pdf, audio and video match neither test and
    // pass at any size.
    if (fileType == SupportedFileType::Picture && size > maxImageSize)
        return ImageSizeExceeded;
    const bool limitedDocument = fileType == SupportedFileType::SlideShow
                                 || fileType == SupportedFileType::WordDocument || fileType == SupportedFileType::EBook;
    if (limitedDocument && size > maxFileSize)
        return FileSizeExceeded;
    return FileValid;
}
