/*
 * Sorts the numeric file kinds into cloud-drive picks and into the source types a source is built
 * as.
 */
#include "SupportedFileType.h"

#include "studiodesk/SourceType.h"

namespace SupportedFileType {

bool isCloudDriveKind(int fileType)
{
    // Relies on the codes 8 to 14 staying contiguous; AnimatedPicture (16) lies outside that range
    // and is tested by itself.
    return (fileType >= CloudSlideShow && fileType <= CloudVideo) || fileType == AnimatedPicture;
}

int sourceTypeOf(int fileType, int pageCount)
{
    switch (fileType) {
    case Audio:
    case CloudAudio:
        return SourceType::Audio;
    case Video:
    case CloudVideo:
        return SourceType::Video;
    case Picture:
    case CloudPicture:
        return SourceType::Picture;
    case AnimatedPicture:
        return SourceType::AnimatedPicture;
    default:
        return pageCount > 1 ? SourceType::MultiPageDocument : SourceType::SinglePageDocument;
    }
}

} // namespace SupportedFileType
