#pragma once

#include <QRect>
#include <QSize>

#include <map>
#include <optional>
#include <string>

// What is left of a channel's basic picture pass when its parameters change
// no pixel: at most the crop of the clip, which the merge takes as the part
// of the picture it shows. Such a channel hands its pictures over as they
// are and draws nothing of its own. Plain values; any thread.
class PassThroughCrop
{
public:
    using ParameterMap = std::map<std::string, double>;

    // A channel without a basic pass: every picture whole.
    PassThroughCrop() = default;

    // The crop of the basic pass at these parameters (the filter's whole
    // map); nothing when they change colour, opacity, shape, zoom,
    // mirroring, tilt or turn, or lay out document pages.
    static std::optional<PassThroughCrop> fromBasicParameters(const ParameterMap &parameters);
    // The same whatever the colour and opacity: what the pass leaves to the
    // merge once those are done.
    static std::optional<PassThroughCrop> fromShapeParameters(const ParameterMap &parameters);

    // The part of a picture of that size the channel shows, in its pixels,
    // first row at the top; the whole picture gives a null rectangle.
    QRect cropFor(const QSize &picture) const;

private:
    bool m_clip = false;
    double m_channelWidth = 0.0;
    double m_channelHeight = 0.0;
    double m_centerX = 0.5;
    double m_centerY = 0.5;
};
