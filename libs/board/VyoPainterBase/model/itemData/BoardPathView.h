#pragma once

#include <QPainterPath>

namespace VyoPainterBase {

// The one path a shape's or a chalk stroke's view paints. GUI thread only.
class BoardPathView
{
public:
    virtual void setPath(const QPainterPath &path) = 0;

protected:
    ~BoardPathView() = default;
};

} // namespace VyoPainterBase
