#pragma once

// Transitions a channel plays when it switches source ("animationType").
namespace ChannelAnimationType {

enum Code
{
    None = 0,
    Dissolve = 1,
    Push = 2,
    Iris = 3,
    Wipe = 4,
    Doorway = 5,
};

} // namespace ChannelAnimationType
