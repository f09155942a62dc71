#pragma once

// Kinds of a scenario channel, as stored in its "type".
namespace ChannelType {

enum Code
{
    Background = 0,   // the scene's background, last in its channel list
    Camera = 1,       // made only by the earlier interface's store
    Document = 2,     // made only by the earlier interface's store
    Content = 3,      // every other channel
};

} // namespace ChannelType
