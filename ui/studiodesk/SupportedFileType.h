#pragma once

// Kinds of a source file ("fileType"), the numbering of the content-area lists.
namespace SupportedFileType {

// Any int is a value: a caller's -1 stands for none.
enum Code : int
{
    NoFileType = 0,
    SlideShow = 1,
    WordDocument = 2,
    EBook = 3,
    Pdf = 4,
    Picture = 5,
    Audio = 6,
    Video = 7,
    CloudSlideShow = 8,
    CloudWordDocument = 9,
    CloudEBook = 10,
    CloudPdf = 11,
    CloudPicture = 12,
    CloudAudio = 13,
    CloudVideo = 14,
    WebpPicture = 15,
    AnimatedPicture = 16,
};

// A kind only a pick from the cloud drive gives (an animated picture comes
// from there alone).
bool isCloudDriveKind(int fileType);

// The source type (SourceType) of a source built from a file of this kind;
// documents count their converted pages.
int sourceTypeOf(int fileType, int pageCount);

} // namespace SupportedFileType
