#pragma once

// The state a file processor pushes to the transfer cards of its file. A card
// is in transfer while its state is neither Finished nor Failed.
namespace TransitionState {

enum Code
{
    NotStarted = 0,
    Uploading = 1,            // to object storage
    Registering = 2,          // the uploaded file on the cloud disk
    Converting = 3,           // waiting for the cloud conversion, or reading the cloud file text
    ReadingInfo = 4,          // the converted file's information
    DownloadingThumbnails = 5,
    DownloadingPdf = 6,
    DownloadingPicture = 7,
    RenderingLocally = 8,     // PDF pages on this computer, or slide snapshots
    Finished = 9,             // accepted from owners; the processor never sends it
    Failed = 10,
};

inline bool isInTransfer(int state)
{
    return state != Finished && state != Failed;
}

} // namespace TransitionState
