#pragma once

#include "studiodesk/SourceData.h"
#include "studiodesk/UsingFileInfo.h"

#include <QString>

// The new records of file sources added to an area: video and audio files,
// local or in the cloud, and pictures backed up into the scenario.
class FileSourceRecords
{
public:
    // Audio (also cloud audio) or video; plays once at speed 1.0 and volume 50.
    static SourceData mediaFile(int fileType, const QString &description, const QString &key, const QString &name,
                                const QString &ext);
    // A WebP picture makes an animated picture source.
    static SourceData picture(int fileType, const UsingFileInfo &backup, const QString &key);
};
