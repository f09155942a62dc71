#pragma once

// Kinds of a channel source, as stored in its "type".
namespace SourceType {

enum Code
{
    Picture = 0,
    LocalCamera = 1,
    NetworkCamera = 2,
    Video = 3,
    Audio = 4,
    SinglePageDocument = 5,
    MultiPageDocument = 6,
    SharedScreen = 7,
    SharedWindow = 8,
    AirPlayMirror = 9,
    AndroidMirror = 10,
    AnimatedPicture = 11,
};

// Shared screens, shared windows and phone mirrors need a live peer, so they
// never outlive the process that made them.
inline bool isTransient(int type)
{
    return type >= SharedScreen && type <= AndroidMirror;
}

} // namespace SourceType
