#include "SupportedFileType.h"

#include "SourceType.h"

namespace SupportedFileType {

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
