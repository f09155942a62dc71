#pragma once

#include <QImage>
#include <QList>
#include <QRect>

// Transition kind of a scene switch. The engine only stores and compares the
// values; PAUSE_WITH_LAST_FRAME makes a pausing scene and its channels produce
// one last frame first. Any int is a kind (a document's unknown one fades),
// so the type holds every int.
enum MergeType : int {
    NO_MERGE = -1,
    FADE_IN_FADE_OUT = 0,
    RIGHT_IN_LEFT_OUT = 1,
    APERTURE = 2,
    WIPE = 3,
    OPEN_DOOR = 4,
    SHRED = 5,
    PAUSE_WITH_LAST_FRAME = 6
};

// A scene's output format: 0 keeps the BGR copy, any other value gives NV12.
enum OutFormat {
    OUT_BGR = 0,
    OUT_NV12 = 1
};

// The NV12 frames the engine fills: four pixels of a row share one texel of
// the conversion, two rows one chroma row.
inline bool isNv12FrameSize(int width, int height)
{
    return width > 0 && height > 0 && width % 4 == 0 && height % 2 == 0;
}

// One layer of a scene merge: the channel whose published picture or texture
// is drawn, fitted and centred in area (output pixels, first row at the top),
// turned by rotation degrees.
struct _channel_merge_param
{
    int channelId = -1;
    QRect area;
    double rotation = 0.0;
};

// One channel's picture as the scene showed it, kept for the scene-switch
// transition.
struct _channel_ani_param
{
    int channelId = -1;
    QRect area;
    double rotation = 0.0;
    QImage picture;
};

// One step of a two-picture transition: the outgoing and incoming pictures,
// the kind, the progress in percent (above 100 ends a scene transition) and
// the area whose size the step is drawn in. The clip type and target size
// shape the incoming picture inside a channel; channels carries the outgoing
// scene's layers for a scene switch.
struct _merge_img_param
{
    QImage first;
    QImage second;
    MergeType type = NO_MERGE;
    int step = 0;
    QRect rect;
    int clipType = 0;
    int dstWidth = 1280;
    int dstHeight = 720;
    int moveDirection = 0;
    QList<_channel_ani_param> channels;
};
