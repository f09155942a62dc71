#pragma once

#include "studiodesk/SupportedFileType.h"

#include <QString>

// Whether a file from the computer may become a source, and of which kind:
// the kind by the exact suffix, the size within its kind's limit.
class LocalFileCheck
{
public:
    enum Result {
        FileValid = 0,
        FileNotExist = 1,
        FileTypeNotSupported = 2,
        ImageSizeExceeded = 3,
        FileSizeExceeded = 4,
    };
    // Exclusive limits in bytes: a file of exactly the limit passes.
    static constexpr qint64 maxImageSize = 20 * 1048576;
    static constexpr qint64 maxFileSize = 500 * 1048576;

    // The suffix is written once the file exists; base name, kind and size
    // once a kind is found. Reads no file content.
    static Result check(const QString &path, QString &baseName, SupportedFileType::Code &fileType, qint64 &size,
                        QString &suffix);
};
