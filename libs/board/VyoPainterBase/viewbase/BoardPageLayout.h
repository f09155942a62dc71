#pragma once

namespace VyoPainterBase {

// The page size and count a board lays its scene out by. What a host asks
// at the start is laid out as far as it can be (a size not finite or below
// 0 as 0, at least one page); a later change takes only a layout a board
// file could hold. Interface thread only.
class BoardPageLayout
{
public:
    BoardPageLayout(double width, double height, int count);

    double width() const { return m_width; }
    double height() const { return m_height; }
    int count() const { return m_count; }
    // False, and logged, for a layout a board file could not hold.
    static bool accepts(int width, int height, int count);
    // False, and logged, below one page.
    static bool acceptsCount(int count);
    void set(int width, int height, int count);
    void setCount(int count) { m_count = count; }

private:
    double m_width;
    double m_height;
    int m_count;
};

} // namespace VyoPainterBase
