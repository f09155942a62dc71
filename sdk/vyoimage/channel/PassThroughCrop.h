#pragma once

#include <QRect>
#include <QSize>

#include <map>
#include <optional>
#include <string>

// What is left of a channel's basic picture pass when its parameters change
// no pixel: at most the crop of the clip, which the merge takes as the part
// of the picture it shows. Such a channel hands its pictures over as they
// are and draws nothing of its own. With a zoom and the round camera's square
// it is also the part a CPU pass cuts. Plain values; any thread.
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
    // The same with a zoom (of at least 1) and the round camera's square in
    // the crop, whatever the mirroring: what a pass that cuts the picture
    // itself cuts.
    static std::optional<PassThroughCrop> fromZoomedShapeParameters(const ParameterMap &parameters);

    // The crop is not the whole picture's shape: a zoom or the round camera.
    bool reshapes() const { return m_zoom != 1.0 || m_square; }
    bool isSquare() const { return m_square; }

    // The part of a picture of that size the channel shows, in its pixels,
    // first row at the top; the whole picture gives a null rectangle.
    QRect cropFor(const QSize &picture) const;

private:
    static std::optional<PassThroughCrop> fromParameters(const ParameterMap &parameters, bool zoomed);

    bool m_clip = false;
    // The round camera: a square of the shorter side.
    bool m_square = false;
    double m_zoom = 1.0;
    double m_channelWidth = 0.0;
    double m_channelHeight = 0.0;
    double m_centerX = 0.5;
    double m_centerY = 0.5;
};
