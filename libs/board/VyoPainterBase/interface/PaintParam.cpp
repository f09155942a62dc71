/*
 * Stores the tool bar's width and colour and looks up the position of each in a fixed table as it
 * is set. Each setter updates value and index together, so the getters need no search. A value
 * missing from its table gets the index just past the listed ones.
 */
#include "PaintParam.h"

namespace {

struct ColorIndex
{
    QRgb rgb;
    int index;
};

// The tool bar's colours by RGB value; any other colour is index 11.
const ColorIndex kToolColorIndexes[] = {
    {0xcdd1d3, 0}, {0xffffff, 0}, {0x9b9b9b, 1}, {0x2e3037, 2}, {0x000000, 3},  {0xf33b1f, 4},
    {0xff0000, 4}, {0xff6e00, 5}, {0xf9bd10, 6}, {0xffd400, 6}, {0x98cd46, 7},  {0x00d7d1, 8},
    {0x0097f0, 9}, {0x8b6dc2, 10},
};
const int kOtherColorIndex = 11;

struct WidthIndex
{
    int width;
    int index;
};

const WidthIndex kToolWidthIndexes[] = {{2, 0}, {6, 1}, {10, 2}};
const int kOtherWidthIndex = 3;

} // namespace

void PaintParam::setLineWidth(int width)
{
    m_lineWidth = width;
    // The fallback goes in first, so a width such as 4 that matches no entry ends as 3.
    m_lineWidthIndex = kOtherWidthIndex;
    for (const WidthIndex &entry : kToolWidthIndexes) {
        if (entry.width == width)
            m_lineWidthIndex = entry.index;
    }
}

void PaintParam::setLineColor(const QColor &color)
{
    m_lineColor = color;
    m_lineColorIndex = kOtherColorIndex;
    // rgb() returns opaque alpha, so pure red is 0xffff0000; the mask leaves 0xff0000, which
    // matches index 4.
    const QRgb rgb = color.rgb() & RGB_MASK;
    for (const ColorIndex &entry : kToolColorIndexes) {
        if (entry.rgb == rgb)
            m_lineColorIndex = entry.index;
    }
}

QPen PaintParam::createPen(int width, const QColor &color)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}
