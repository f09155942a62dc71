#pragma once

#include <QPainterPath>

namespace VyoPainterBase {

// The paths a marker's or a trace line's view paints: the live part while
// drawing, the finished stroke, and the body held back behind the tip. GUI
// thread only.
class BoardStrokeView
{
public:
    virtual void setLivePath(const QPainterPath &path) = 0;
    virtual void setFinalPath(const QPainterPath &path) = 0;
    virtual void setBodyPath(const QPainterPath &path) = 0;

protected:
    ~BoardStrokeView() = default;
};

} // namespace VyoPainterBase
