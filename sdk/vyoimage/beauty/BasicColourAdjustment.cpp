/*
 * Maps stored strengths to the factors of the basic picture formula, one function for each factor,
 * with fromParameters supplying the neutral strength where the map has no usable one.
 */
#include "BasicColourAdjustment.h"

#include "vyoimage/VyoFilterTypes.h"

#include <cmath>

namespace {

double strengthOf(const BasicColourAdjustment::ParameterMap &parameters, const char *key, double neutral)
{
    const auto found = parameters.find(key);
    return found == parameters.end() || !std::isfinite(found->second) ? neutral : found->second;
}

} // namespace

float BasicColourAdjustment::brightnessOf(double strength)
{
    // 100 gives 0.5 and -100 gives -0.5.
    return float(strength / 100.0 / 2.0);
}

float BasicColourAdjustment::contrastOf(double strength)
{
    return float(strength + 100.0) / 100.0f;
}

float BasicColourAdjustment::saturationOf(double strength)
{
    // -50 gives 0, plain grey; 0 gives 1, no change; 100 gives 3.
    return float((strength + 50.0) / 50.0);
}

float BasicColourAdjustment::alphaOf(double strength)
{
    const float a = float(strength);
    // The curve would give about 0.92 at 1, so full opacity has to bypass it.
    if (a == 1.0f)
        return a;
    // An opacity of 0.5 gives log10(100 / 6), about 1.22, and so an alpha of about 0.75; 0 stays
    // 0.
    const float b = std::log10(100.0f / (a * 10.0f + 1.0f));
    return a * b * b;
}

BasicColourAdjustment BasicColourAdjustment::fromParameters(const ParameterMap &parameters)
{
    BasicColourAdjustment adjustment;
    adjustment.brightness = brightnessOf(strengthOf(parameters, FilterKey::kBrightnessStrength, 0.0));
    adjustment.contrast = contrastOf(strengthOf(parameters, FilterKey::kContrastStrength, 0.0));
    adjustment.saturation = saturationOf(strengthOf(parameters, FilterKey::kSaturationStrength, 0.0));
    adjustment.alpha = alphaOf(strengthOf(parameters, FilterKey::kAlphaStrength, 1.0));
    return adjustment;
}
