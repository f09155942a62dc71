/*
 * Turns a channel's pending transitions into sources once the files in use list their md5, or
 * marks them failed. finish and fail both pick the record through lastIndexOf, and finish has
 * buildSource fill the source, which takes its type from sourceTypeFor. settle looks at a single
 * record and changes nothing but its failed flag, so turning the record into a source is left to
 * its caller.
 */
#include "PendingFileResults.h"

#include "studiodesk/scenario/ScenarioIds.h"
#include "studiodesk/SourceType.h"
#include "studiodesk/SupportedFileType.h"
#include "studiodesk/UsingFileInfoManager.h"

#include <QDebug>

int PendingFileResults::sourceTypeFor(int fileType, int pageCount)
{
    switch (fileType) {
    case SupportedFileType::Picture:
    case SupportedFileType::CloudPicture:
        return SourceType::Picture;
    case SupportedFileType::AnimatedPicture:
        return SourceType::AnimatedPicture;
    default:
        break;
    }
    // One page gives a single-page document, 12 pages a multi-page one; 0 or less goes on to the
    // kind's own type.
    if (pageCount >= 1)
        return pageCount == 1 ? SourceType::SinglePageDocument : SourceType::MultiPageDocument;
    return SupportedFileType::sourceTypeOf(fileType, pageCount);
}

bool PendingFileResults::hasSourceKind(int fileType, int pageCount)
{
    switch (fileType) {
    case SupportedFileType::Picture:
    case SupportedFileType::CloudPicture:
    case SupportedFileType::WebpPicture:
    case SupportedFileType::AnimatedPicture:
        return true;
    default:
        return pageCount >= 1;
    }
}

bool PendingFileResults::buildSource(const UsingFileInfoManager &usingFiles, const QString &md5,
                                     SourceData &source)
{
    UsingFileInfo info;
    if (!usingFiles.getUsingFileInfo(md5, info))
        return false;
    // Reset only after the lookup succeeded, so a failed call leaves the caller's record as it
    // was.
    source = SourceData();
    source.sourceId = ScenarioIds::create();
    source.name = info.name;
    source.description = info.description;
    source.ext = info.ext;
    source.fileType = info.fileType;
    source.pageCount = info.pageCount;
    source.contentFolder = info.contentFolder;
    source.md5 = md5;
    source.type = sourceTypeFor(info.fileType, info.pageCount);
    return true;
}

int PendingFileResults::lastIndexOf(const ChannelData &channel, const QString &md5)
{
    for (int i = channel.transitions.size() - 1; i >= 0; --i) {
        if (channel.transitions.at(i).md5 == md5)
            return i;
    }
    return -1;
}

void PendingFileResults::finish(ChannelData &channel, const QString &md5, const UsingFileInfoManager &usingFiles)
{
    const int index = lastIndexOf(channel, md5);
    if (index < 0)
        return;
    SourceData source;
    if (!buildSource(usingFiles, md5, source)) {
        qInfo() << "get converted file info failed";
        return;
    }
    channel.sources.append(source);
    // Tested after the append, so 1 means the channel was empty before; otherwise the current
    // selection stays.
    if (channel.sources.size() == 1)
        channel.sourceSel = source.sourceId;
    channel.transitions.removeAt(index);
}

void PendingFileResults::fail(ChannelData &channel, const QString &md5)
{
    const int index = lastIndexOf(channel, md5);
    if (index >= 0)
        channel.transitions[index].failed = true;
}

bool PendingFileResults::settle(TransitionData &pending, const UsingFileInfoManager &usingFiles,
                                const FileInWork &inWork)
{
    if (usingFiles.containsFile(pending.md5))
        return true;
    // An unset inWork counts as no transfer, so an unlisted record then fails at once. A record
    // already failed is not asked about again.
    if (!pending.failed && !(inWork && inWork(pending.md5)))
        pending.failed = true;
    return false;
}
