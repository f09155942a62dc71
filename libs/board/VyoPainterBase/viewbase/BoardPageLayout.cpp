/*
 * Holds a board's page size and count under two policies: the constructor bends unusable values
 * until they fit, while the static checks just answer and log. The setters store what they get, so
 * callers ask accepts or acceptsCount first.
 */
#include "BoardPageLayout.h"

#include "VyoPainterBase/model/utils/VYOEdbFileHeader.h"

#include <QtDebug>
#include <QtGlobal>

#include <cmath>

namespace VyoPainterBase {

namespace {

// Sizes a board can lay out: finite and not below 0.
double boardSize(double value)
{
    // NaN and infinity fail the first test and negative values the second: a width of -5 is laid
    // out as 0.
    return std::isfinite(value) && value > 0.0 ? value : 0.0;
}

} // namespace

BoardPageLayout::BoardPageLayout(double width, double height, int count)
    : m_width(boardSize(width))
    , m_height(boardSize(height))
    , m_count(qMax(count, 1))
{
    // A NaN width differs from the 0 stored for it, so it is logged too.
    if (m_width != width || m_height != height || m_count != count)
        qWarning() << "board size refused:" << width << height << count << "laid out as" << m_width << m_height
                   << m_count;
}

bool BoardPageLayout::accepts(int width, int height, int count)
{
    // Every page computation divides by the count and the page height.
    if (VYOEdbFileHeader::isPageLayout(width, height, count))
        return true;
    qWarning() << "board page layout refused:" << width << height << count;
    return false;
}

bool BoardPageLayout::acceptsCount(int count)
{
    if (count >= 1)
        return true;
    qWarning() << "board page count refused:" << count;
    return false;
}

void BoardPageLayout::set(int width, int height, int count)
{
    m_width = width;
    m_height = height;
    m_count = count;
}

} // namespace VyoPainterBase
