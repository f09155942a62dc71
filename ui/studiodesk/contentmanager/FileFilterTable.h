#pragma once

#include "studiodesk/SupportedFileType.h"

#include <QString>

// The file dialog's entries of a content area with the kind of file each one
// gives, and the look-up of a kind by a file's suffix.
class FileFilterTable
{
public:
    enum Entry { AllFiles, Ppt, Word, Epub, Pdf, Image, Audio, Video };

    // The translated label followed by the entry's patterns.
    static QString filterText(Entry entry);
    // The eight entries of a file dialog, "All Files" first.
    static QString dialogFilter();
    // The kind of a file from the computer, searched in the order PPT, Word,
    // Epub, Pdf, Image, Audio, Video; NoFileType when no entry lists it.
    static SupportedFileType::Code localKindOf(const QString &suffix);
    // The kind of a media-library file: pictures, audio and video only.
    static SupportedFileType::Code mediaLibraryKindOf(const QString &suffix);
};
