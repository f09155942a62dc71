#pragma once

#include <map>
#include <string>

// The colour and opacity of a channel's basic picture pass as the basic
// program takes them: a picture value c (0 to 1, straight alpha a) becomes
// (mix(grey(c), c, saturation) - 0.5) * contrast + 0.5 + brightness at the
// alpha min(a, alpha). One table of strengths for the GL program and the CPU
// pass. Plain values; any thread.
class BasicColourAdjustment
{
public:
    using ParameterMap = std::map<std::string, double>;

    // The luminance weights of the grey the saturation mixes with.
    static constexpr float kRedWeight = 0.2125f;
    static constexpr float kGreenWeight = 0.7154f;
    static constexpr float kBlueWeight = 0.0721f;

    // From the strengths the studio sets (each -100 to 100, opacity 0 to 1).
    static float brightnessOf(double strength);
    static float contrastOf(double strength);
    static float saturationOf(double strength);
    // Bends opacities below 1 upwards.
    static float alphaOf(double strength);

    // A missing or non-finite strength is the one of no change.
    static BasicColourAdjustment fromParameters(const ParameterMap &parameters);

    float brightness = 0.0f;
    float contrast = 1.0f;
    float saturation = 1.0f;
    float alpha = 1.0f;
};
