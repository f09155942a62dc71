/*
 * Resamples with integer weights in two passes, worked out once for each pair of sizes. setSizes
 * turns each axis into a list of spans, one per target pixel. scale maps the changed source part
 * to target pixels through those lists, sumRows collapses the needed source rows horizontally into
 * m_sums, and scale then blends those rows vertically. setSizes has to come first, because scale
 * returns without drawing when the source does not have the size set there.
 */
#include "AreaScaler.h"

#include <algorithm>
#include <cmath>

// One span per target pixel, in ascending order of first, which covered and scale rely on.
// Shrinking 5 pixels to 2 gives a step of 2.5: the first span starts at 0 with weights 102, 102
// and 51, and the missing 1 goes to the largest, leaving 103, 102 and 51. Source pixel 2 is
// shared, so the second span starts there too.
std::vector<AreaScaler::Span> AreaScaler::spans(int source, int target)
{
    std::vector<Span> list(std::size_t(std::max(target, 0)));
    if (source <= 0 || target <= 0)
        return list;
    const double step = double(source) / target;
    for (int i = 0; i < target; ++i) {
        Span &span = list[std::size_t(i)];
        const double begin = i * step;
        const double end = std::min(double(source), (i + 1) * step);
        // The clamps keep rounding errors in begin and end from reaching past the last source
        // pixel, and last never falls below first, so a span has at least one weight and
        // max_element below has something to point at.
        span.first = std::min(source - 1, int(std::floor(begin)));
        const int last = std::max(span.first, std::min(source - 1, int(std::ceil(end)) - 1));
        int sum = 0;
        for (int s = span.first; s <= last; ++s) {
            const double cover = std::min(end, s + 1.0) - std::max(begin, double(s));
            // A pixel that is covered alone gets the full 256, which is why the weights need more
            // than eight bits.
            const auto weight = uint16_t(std::lround(std::max(cover, 0.0) / std::max(end - begin, 1e-9) * 256));
            span.weights.push_back(weight);
            sum += weight;
        }
        // The largest part takes the rounding, so the parts add up to 256.
        auto largest = std::max_element(span.weights.begin(), span.weights.end());
        *largest = uint16_t(*largest + 256 - sum);
    }
    return list;
}

void AreaScaler::setSizes(const QSize &source, const QSize &target)
{
    // The weights depend on the sizes alone, so a caller may call this before each frame at no
    // cost.
    if (source == m_source && target == m_target)
        return;
    m_source = source;
    m_target = target;
    m_columns = spans(source.width(), target.width());
    m_rows = spans(source.height(), target.height());
}

// The target indices, first and end, whose spans reach into source [from, to).
std::pair<int, int> AreaScaler::covered(const std::vector<Span> &spans, int from, int to)
{
    // A span ends at first plus its number of weights, exclusive. With 5 pixels shrunk to 2, a
    // change in source column 2 reaches both spans, so the result is 0 to 2.
    const auto reaches = [from](const Span &span) { return span.first + int(span.weights.size()) > from; };
    const auto begin = std::find_if(spans.begin(), spans.end(), reaches);
    auto end = begin;
    while (end != spans.end() && end->first < to)
        ++end;
    return {int(begin - spans.begin()), int(end - spans.begin())};
}

QRect AreaScaler::targetArea(const QRect &sourcePart) const
{
    // Clipping to the source keeps the indices valid; a part wholly outside it gives an empty
    // area, and scale then draws nothing.
    const QRect part = sourcePart.intersected(QRect(QPoint(0, 0), m_source));
    if (part.isEmpty())
        return QRect();
    // QRect's right and bottom are the last pixels inside, so one is added to get the exclusive
    // end that covered expects.
    const auto [left, right] = covered(m_columns, part.left(), part.right() + 1);
    const auto [top, bottom] = covered(m_rows, part.top(), part.bottom() + 1);
    return QRect(left, top, right - left, bottom - top);
}

// Each source row under the target columns summed across once: red and
// blue share a word (at most 255 * 256 each), green has one of its own.
void AreaScaler::sumRows(const QImage &source, int firstRow, int endRow, int firstColumn, int endColumn)
{
    const std::size_t width = std::size_t(endColumn - firstColumn);
    m_sums.resize(std::size_t(endRow - firstRow) * width * 2);
    uint32_t *sums = m_sums.data();
    for (int y = firstRow; y < endRow; ++y) {
        const auto *line = reinterpret_cast<const uint32_t *>(source.constScanLine(y));
        for (int column = firstColumn; column < endColumn; ++column) {
            const Span &span = m_columns[std::size_t(column)];
            // Only the columns of the changed area are summed, so an entry of m_sums is counted
            // from firstRow and firstColumn, not from the picture's corner.
            const uint32_t *pixels = line + span.first;
            uint32_t redBlue = 0;
            uint32_t green = 0;
            for (std::size_t c = 0; c < span.weights.size(); ++c) {
                redBlue += (pixels[c] & 0x00ff00ffu) * span.weights[c];
                green += ((pixels[c] >> 8) & 0xffu) * span.weights[c];
            }
            *sums++ = redBlue;
            *sums++ = green;
        }
    }
}

void AreaScaler::scale(const QImage &source, const QRect &sourcePart, QImage &target)
{
    if (source.size() != m_source || source.format() != QImage::Format_RGB32 || m_target.isEmpty())
        return;
    // A new QImage has undefined pixels, so the first call after a change of target size has to
    // pass the whole source as sourcePart.
    if (target.size() != m_target || target.format() != QImage::Format_RGBA8888)
        target = QImage(m_target, QImage::Format_RGBA8888);
    const QRect area = targetArea(sourcePart);
    if (area.isEmpty())
        return;
    // Spans ascend, so the first and last target rows bound the source rows needed by the rows
    // between them.
    const Span &lastRow = m_rows[std::size_t(area.bottom())];
    const int firstRow = m_rows[std::size_t(area.top())].first;
    const int endRow = lastRow.first + int(lastRow.weights.size());
    sumRows(source, firstRow, endRow, area.left(), area.right() + 1);
    const std::size_t width = std::size_t(area.width());
    std::vector<uint32_t> channels(width * 3);
    for (int row = area.top(); row <= area.bottom(); ++row) {
        std::fill(channels.begin(), channels.end(), 0u);
        const Span &rows = m_rows[std::size_t(row)];
        for (std::size_t r = 0; r < rows.weights.size(); ++r) {
            const uint32_t weight = rows.weights[r];
            // Neighbouring target rows can share a source row; its sums are read again here
            // instead of being added up anew.
            const uint32_t *sums = m_sums.data() + std::size_t(rows.first + int(r) - firstRow) * width * 2;
            for (std::size_t x = 0; x < width; ++x) {
                channels[x * 3] += (sums[x * 2] >> 16) * weight;
                channels[x * 3 + 1] += sums[x * 2 + 1] * weight;
                channels[x * 3 + 2] += (sums[x * 2] & 0xffffu) * weight;
            }
        }
        uint8_t *pixel = target.scanLine(row) + area.left() * 4;
        for (std::size_t x = 0; x < width; ++x, pixel += 4) {
            // Both passes weigh by 256, so a channel carries a factor of 65536; adding half of
            // that rounds to nearest. A full 255 becomes 255 * 65536, which fits the 32 bits and
            // comes back as 255.
            pixel[0] = uint8_t((channels[x * 3] + 32768) >> 16);
            pixel[1] = uint8_t((channels[x * 3 + 1] + 32768) >> 16);
            pixel[2] = uint8_t((channels[x * 3 + 2] + 32768) >> 16);
            pixel[3] = 255;
        }
    }
}
