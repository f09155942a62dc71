/*
 * Fills the record of a new source and returns it by value; storing it is left to the caller. Each
 * record takes its id from ScenarioIds and carries the file's key in md5, so the key names the
 * file and the id names the source.
 */
#include "FileSourceRecords.h"

#include "studiodesk/scenario/ScenarioIds.h"
#include "studiodesk/SourceType.h"
#include "studiodesk/SupportedFileType.h"

SourceData FileSourceRecords::mediaFile(int fileType, const QString &description, const QString &key,
                                        const QString &name, const QString &ext)
{
    SourceData source;
    source.sourceId = ScenarioIds::create();
    // Any kind but the two audio ones becomes Video, so pass media kinds only. The exact kind
    // stays in fileType, which still tells cloud audio from local audio.
    const bool audio = fileType == SupportedFileType::Audio || fileType == SupportedFileType::CloudAudio;
    source.type = audio ? SourceType::Audio : SourceType::Video;
    source.name = name;
    source.ext = ext;
    source.description = description;
    source.fileType = fileType;
    source.md5 = key;
    source.avsettings.speed = QStringLiteral("1.0");
    source.avsettings.volumn = 50;
    source.avsettings.loopPlay = false;
    return source;
}

SourceData FileSourceRecords::picture(int fileType, const UsingFileInfo &backup, const QString &key)
{
    SourceData source;
    source.sourceId = ScenarioIds::create();
    source.type = fileType == SupportedFileType::WebpPicture ? SourceType::AnimatedPicture : SourceType::Picture;
    source.name = backup.name;
    source.ext = backup.ext;
    source.description = backup.description;
    source.pageCount = backup.pageCount;
    source.fileType = fileType;
    source.contentFolder = backup.contentFolder;
    source.md5 = key;
    return source;
}
