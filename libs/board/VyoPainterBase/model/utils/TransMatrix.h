#pragma once

namespace VyoPainterBase {

// Moves every decoded position by (dx, dy); the scales are carried, not used.
struct TransMatrix
{
    double dx = 0.0;
    double dy = 0.0;
    double scaleX = 1.0;
    double scaleY = 1.0;
};

} // namespace VyoPainterBase
