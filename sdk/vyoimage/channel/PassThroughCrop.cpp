#include "PassThroughCrop.h"

#include "vyoimage/VyoFilterTypes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kPagedFileType = 2;

double parameterValue(const PassThroughCrop::ParameterMap &parameters, const char *key)
{
    const auto found = parameters.find(key);
    return found == parameters.end() || !std::isfinite(found->second) ? 0.0 : found->second;
}

bool offsetWithinPicture(double offset)
{
    return offset >= 0.0 && offset <= 1.0;
}

} // namespace

std::optional<PassThroughCrop> PassThroughCrop::fromBasicParameters(const ParameterMap &parameters)
{
    // Colour and opacity at their values of no effect.
    const std::pair<const char *, double> neutral[] = {
        {FilterKey::kBrightnessStrength, 0.0}, {FilterKey::kContrastStrength, 0.0},
        {FilterKey::kSaturationStrength, 0.0}, {FilterKey::kAlphaStrength, 1.0},
    };
    for (const auto &entry : neutral) {
        if (parameterValue(parameters, entry.first) != entry.second)
            return std::nullopt;
    }
    return fromShapeParameters(parameters);
}

std::optional<PassThroughCrop> PassThroughCrop::fromShapeParameters(const ParameterMap &parameters)
{
    // Each of these at its value of no effect: zoom, corner, tilt and turn,
    // mirror, round camera.
    const std::pair<const char *, double> neutral[] = {
        {FilterKey::kScaleStrength, 0.0}, {FilterKey::kRotationX, 0.0},     {FilterKey::kRotationY, 0.0},
        {FilterKey::kRotationZ, 0.0},     {FilterKey::kIsMirrored, 0.0},    {FilterKey::kIsRoundCamera, 0.0},
    };
    for (const auto &entry : neutral) {
        if (parameterValue(parameters, entry.first) != entry.second)
            return std::nullopt;
    }
    if (int(parameterValue(parameters, FilterKey::kCornerRadius)) != 0)
        return std::nullopt;
    // Pages of a document are fitted and joined on the way.
    if (int(parameterValue(parameters, FilterKey::kFileType)) == kPagedFileType
        && (parameterValue(parameters, FilterKey::kFirstPageWidth) != 0.0
            || parameterValue(parameters, FilterKey::kFirstPageHeight) != 0.0))
        return std::nullopt;
    PassThroughCrop crop;
    crop.m_clip = int(parameterValue(parameters, FilterKey::kIsClip)) != 0;
    if (!crop.m_clip)
        return crop;
    crop.m_centerX = parameterValue(parameters, FilterKey::kCenterXOffset);
    crop.m_centerY = parameterValue(parameters, FilterKey::kCenterYOffset);
    // Past an edge a document scrolls into its next page.
    if (!offsetWithinPicture(crop.m_centerX) || !offsetWithinPicture(crop.m_centerY))
        return std::nullopt;
    crop.m_channelWidth = double(int(parameterValue(parameters, FilterKey::kChannelWidth)));
    crop.m_channelHeight = double(int(parameterValue(parameters, FilterKey::kChannelHeight)));
    return crop;
}

// The clip pass's own rule: the largest rectangle of the channel's shape
// inside the picture, placed by the centre offsets (0 at the first row or
// column, 1 at the last).
QRect PassThroughCrop::cropFor(const QSize &picture) const
{
    if (!m_clip || picture.isEmpty())
        return QRect();
    const float width = float(picture.width());
    const float height = float(picture.height());
    float cw = float(m_channelWidth);
    float ch = float(m_channelHeight);
    if (!(cw > 0.0f) || !(ch > 0.0f)) {
        cw = width;
        ch = height;
    }
    if (cw > width || ch > height) {
        const float k = std::max(cw / width, ch / height);
        cw /= k;
        ch /= k;
    } else if (width > cw && height > ch) {
        const float k = std::min(width / cw, height / ch);
        cw *= k;
        ch *= k;
    }
    const int cropWidth = std::clamp(int(cw), 1, picture.width());
    const int cropHeight = std::clamp(int(ch), 1, picture.height());
    if (cropWidth == picture.width() && cropHeight == picture.height())
        return QRect();
    const int x = int(std::lround(m_centerX * (picture.width() - cropWidth)));
    const int y = int(std::lround(m_centerY * (picture.height() - cropHeight)));
    return QRect(x, y, cropWidth, cropHeight);
}
