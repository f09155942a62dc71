#include "PassThroughCrop.h"

#include "vyoimage/VyoFilterTypes.h"

#include <algorithm>
#include <cmath>
#include <iterator>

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
    return fromParameters(parameters, false);
}

std::optional<PassThroughCrop> PassThroughCrop::fromZoomedShapeParameters(const ParameterMap &parameters)
{
    return fromParameters(parameters, true);
}

std::optional<PassThroughCrop> PassThroughCrop::fromParameters(const ParameterMap &parameters, bool zoomed)
{
    // Each of these at its value of no effect: corner, tilt and turn, and
    // unless zoomed: zoom, mirror, round camera.
    const std::pair<const char *, double> neutral[] = {
        {FilterKey::kRotationX, 0.0},     {FilterKey::kRotationY, 0.0},    {FilterKey::kRotationZ, 0.0},
        {FilterKey::kScaleStrength, 0.0}, {FilterKey::kIsMirrored, 0.0},   {FilterKey::kIsRoundCamera, 0.0},
    };
    const size_t checked = zoomed ? 3 : std::size(neutral);
    for (size_t i = 0; i < checked; ++i) {
        if (parameterValue(parameters, neutral[i].first) != neutral[i].second)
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
    // The filter's own single-precision zoom; below 1 the picture shrinks
    // inside its frame, which no crop gives.
    crop.m_zoom = double(float(parameterValue(parameters, FilterKey::kScaleStrength)) / 25.0f + 1.0f);
    if (crop.m_zoom < 1.0)
        return std::nullopt;
    crop.m_square = int(parameterValue(parameters, FilterKey::kIsRoundCamera)) != 0;
    crop.m_clip = int(parameterValue(parameters, FilterKey::kIsClip)) != 0;
    if (!crop.m_clip && !crop.m_square)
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
// (the round camera's square; without a clip the picture's own) inside the
// picture, shrunk by the zoom and placed by the centre offsets inside the
// zoom's window, the centre 1 / zoom of the picture (0 at its first row or
// column, 1 at its last). Whole pixels of the picture: nothing is resampled.
QRect PassThroughCrop::cropFor(const QSize &picture) const
{
    if ((!m_clip && !reshapes()) || picture.isEmpty())
        return QRect();
    const float width = float(picture.width());
    const float height = float(picture.height());
    float cw = float(m_channelWidth);
    float ch = float(m_channelHeight);
    if (m_square) {
        cw = std::min(width, height);
        ch = cw;
    } else if (!m_clip || !(cw > 0.0f) || !(ch > 0.0f)) {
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
    const float zoom = float(m_zoom);
    const int cropWidth = std::clamp(int(cw / zoom), 1, picture.width());
    const int cropHeight = std::clamp(int(ch / zoom), 1, picture.height());
    if (cropWidth == picture.width() && cropHeight == picture.height())
        return QRect();
    const auto placed = [this](double side, int crop, double offset) {
        const double window = side / m_zoom;
        const int at = int(std::lround((side - window) / 2.0 + offset * (window - crop)));
        return std::clamp(at, 0, int(side) - crop);
    };
    return QRect(placed(width, cropWidth, m_centerX), placed(height, cropHeight, m_centerY), cropWidth, cropHeight);
}
