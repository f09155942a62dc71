#pragma once

#include <QSharedPointer>

#include <vector>

class CFileBase;
struct ChannelItemState;

// Opens a channel's source of one kind: builds it with the channel's engine
// ids and answers, in order, the steps that make it the channel's and run
// the follow-ups of its kind (natural size, filters, background fill, camera
// look). Restore reopens the source a scenario names; FirstSource is the
// first source an empty channel shows. Main thread.
class ChannelSourceActivation
{
public:
    enum class Path { Restore, FirstSource };

    // One step of an opening. Those on the opened source itself are Open,
    // StartCapture and JoinMirror; the others act on the channel.
    enum class Step {
        ThumbnailsOff,
        ThumbnailsOn,
        // The local camera is not in the device list.
        CameraMissing,
        // The shared window's program runs, or it does not.
        SharedWindowFound,
        SharedWindowLost,
        // The current source stops its capture.
        StopCurrent,
        // The opened source becomes current, the old one stopped first or not.
        InstallStoppingPrevious,
        Install,
        // The natural size from the current source: a 0x0 picture gives
        // 640 x 360, or a side of 0 keeps the old size.
        TakeSizeOr640x360,
        TakeSizeUnlessEmpty,
        TakeSize,
        MarkLoaded,
        MarkUnloaded,
        Open,
        StartCapture,
        // The phone mirror joins its scene's selected count and opens its audio.
        JoinMirror,
        WatchCamera,
        WatchMedia,
        WatchDesktopShare,
        StartMedia,
        ReportDuration,
        // The channel's own capture: cameras follow the item's visibility.
        ResumeCapture,
        PauseCapture,
        ClipPicture,
        ApplyCameraLook,
        ShowDocumentFromTop,
        RefreshPicture,
        FillBackground,
        // The background item takes the whole visible canvas, the canvas hearing
        // of it or not.
        FillWholeCanvasAnnounced,
        FillWholeCanvas,
        // A missing main camera is looked for again a moment later.
        WatchForMissingCamera,
    };

    struct Opening
    {
        // Null when the opening built nothing.
        QSharedPointer<CFileBase> source;
        std::vector<Step> steps;
    };

    // The source of a switch group (ChannelSourceFactory::Group) as the
    // state describes it; a group without a source builds nothing.
    static Opening open(int group, Path path, const ChannelItemState &state);
    static Opening openCamera(Path path, const ChannelItemState &state);

private:
    static Opening openMedia(Path path, const ChannelItemState &state);
    static Opening openPicture(Path path, const ChannelItemState &state);
    static Opening openShare(Path path, const ChannelItemState &state);
    static Opening openMirror(Path path, const ChannelItemState &state);
    static Opening openAnimatedPicture(Path path, const ChannelItemState &state);
};
