#pragma once

#include <array>
#include <memory>

class BeautyFilterBase;
class BgOperatorBase;

// The filter objects a channel makes, by kind.
class ChannelFilterFactory
{
public:
    // The beauty kinds, in no particular order: the worker draws them in its own.
    static const std::array<int, 5> &beautyKinds();
    // Null for kinds whose class is not part of the engine yet, which keep
    // their entry and draw nothing.
    static std::unique_ptr<BeautyFilterBase> make(int kind);
    // The stand-alone background operators (the colour keys and the
    // edge-colour cut-out); null for every other kind. The chain does not
    // run them.
    static std::unique_ptr<BgOperatorBase> makeOperator(int kind);
};
