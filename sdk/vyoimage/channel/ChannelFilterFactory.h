#pragma once

#include <array>
#include <memory>

class BeautyFilterBase;

// The filter objects a channel makes, by kind.
class ChannelFilterFactory
{
public:
    // The beauty kinds, in no particular order: the worker draws them in its own.
    static const std::array<int, 5> &beautyKinds();
    // Null for kinds whose class is not part of the engine yet, which keep
    // their entry and draw nothing.
    static std::unique_ptr<BeautyFilterBase> make(int kind);
};
