#pragma once

#include <QString>

// What a recorder profile key stands for: the picture size, the frame rate and
// the video bit rate of the H.264 stream.
struct RecorderProfile
{
    const char *key;
    int width;
    int height;
    int fps;
    int videoKbps;

    // nullptr for a key outside the table.
    static const RecorderProfile *find(const QString &key);
    // The profile of that size and rate; nullptr when none has it.
    static const RecorderProfile *find(int width, int height, int fps);
};

// How an engine name encodes video.
enum class VideoEngine
{
    Software,   // libx264
    Hardware,   // h264_vaapi where a render node opens, else libx264
};

// false for a name outside the list.
bool videoEngineByName(const QString &name, VideoEngine *engine);
