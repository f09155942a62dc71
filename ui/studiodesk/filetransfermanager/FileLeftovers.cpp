/*
 * Looks up which leftovers to delete in a table searched from top to bottom. For a state, the rows
 * for particular kinds stand before the row for any kind, so their order is part of the rule.
 */
#include "FileLeftovers.h"

#include "studiodesk/channelmanager/TransitionState.h"
#include "studiodesk/SupportedFileType.h"

namespace {

// Which kinds a row covers.
enum class Kinds
{
    Any,
    SlideShows,
    CloudPicture,
    LocalPdf
};

struct Row
{
    int state;
    Kinds kinds;
    bool file;
    bool folder;
};

// The first row of the state whose kinds hold wins. A PDF from the computer
// is the presenter's own document: only its pages go.
constexpr Row kLeftoverRows[] = {
    {TransitionState::DownloadingThumbnails, Kinds::SlideShows, false, true},
    {TransitionState::DownloadingThumbnails, Kinds::Any, true, false},
    {TransitionState::DownloadingPdf, Kinds::SlideShows, false, true},
    {TransitionState::DownloadingPdf, Kinds::Any, true, false},
    {TransitionState::RenderingLocally, Kinds::LocalPdf, false, true},
    {TransitionState::RenderingLocally, Kinds::Any, true, true},
    {TransitionState::Failed, Kinds::CloudPicture, true, false},
    {TransitionState::Failed, Kinds::Any, false, true},
};

bool covers(Kinds kinds, int fileType)
{
    switch (kinds) {
    case Kinds::SlideShows:
        return fileType == SupportedFileType::SlideShow || fileType == SupportedFileType::CloudSlideShow;
    case Kinds::CloudPicture:
        return fileType == SupportedFileType::CloudPicture;
    case Kinds::LocalPdf:
        return fileType == SupportedFileType::Pdf;
    case Kinds::Any:
        return true;
    }
    // Reached only for a value outside the enumeration; the switch has no default, so compilers
    // can warn about a kind not handled.
    return false;
}

} // namespace

FileLeftovers::Removal FileLeftovers::of(int state, int fileType)
{
    for (const Row &row : kLeftoverRows) {
        // Failed with a cloud picture stops at the picture's row and removes the file; Failed with
        // a PDF passes it and removes the folder.
        if (row.state == state && covers(row.kinds, fileType))
            return {row.file, row.folder};
    }
    // A state without a row, such as Uploading, leaves nothing to remove.
    return {};
}
