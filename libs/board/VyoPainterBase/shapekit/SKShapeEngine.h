#pragma once

// The shape kit's engine of one board (no Qt types): it builds geometric
// shapes as board commands in normalised units of its content size. So far
// it holds its engine id and content size.
class SKShapeEngine
{
public:
    explicit SKShapeEngine(int engineId);

    int engineId() const { return m_engineId; }
    // The content size in pixels that normalised units refer to.
    void setContentSize(double width, double height);
    double contentWidth() const { return m_contentWidth; }
    double contentHeight() const { return m_contentHeight; }

private:
    int m_engineId;
    double m_contentWidth = 0.0;
    double m_contentHeight = 0.0;
};
