#include "AreaScaler.h"

#include <algorithm>
#include <cmath>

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
        span.first = std::min(source - 1, int(std::floor(begin)));
        const int last = std::max(span.first, std::min(source - 1, int(std::ceil(end)) - 1));
        int sum = 0;
        for (int s = span.first; s <= last; ++s) {
            const double cover = std::min(end, s + 1.0) - std::max(begin, double(s));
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
    const auto reaches = [from](const Span &span) { return span.first + int(span.weights.size()) > from; };
    const auto begin = std::find_if(spans.begin(), spans.end(), reaches);
    auto end = begin;
    while (end != spans.end() && end->first < to)
        ++end;
    return {int(begin - spans.begin()), int(end - spans.begin())};
}

QRect AreaScaler::targetArea(const QRect &sourcePart) const
{
    const QRect part = sourcePart.intersected(QRect(QPoint(0, 0), m_source));
    if (part.isEmpty())
        return QRect();
    const auto [left, right] = covered(m_columns, part.left(), part.right() + 1);
    const auto [top, bottom] = covered(m_rows, part.top(), part.bottom() + 1);
    return QRect(left, top, right - left, bottom - top);
}

// One target row's columns: the horizontal sums of each source row under it
// (at most 255 * 256 a channel, so red and blue share a word), weighted by
// the row's part.
void AreaScaler::scaleRow(const QImage &source, int row, int firstColumn, int endColumn, uint8_t *target) const
{
    const Span &rows = m_rows[std::size_t(row)];
    const uchar *bits = source.constBits();
    const qsizetype stride = source.bytesPerLine();
    for (int column = firstColumn; column < endColumn; ++column) {
        const Span &columns = m_columns[std::size_t(column)];
        uint32_t red = 0;
        uint32_t green = 0;
        uint32_t blue = 0;
        for (std::size_t r = 0; r < rows.weights.size(); ++r) {
            const auto *line = reinterpret_cast<const uint32_t *>(bits + (rows.first + qsizetype(r)) * stride)
                + columns.first;
            uint32_t redBlue = 0;
            uint32_t greenSum = 0;
            for (std::size_t c = 0; c < columns.weights.size(); ++c) {
                redBlue += (line[c] & 0x00ff00ffu) * columns.weights[c];
                greenSum += ((line[c] >> 8) & 0xffu) * columns.weights[c];
            }
            const uint32_t weight = rows.weights[r];
            red += (redBlue >> 16) * weight;
            blue += (redBlue & 0xffffu) * weight;
            green += greenSum * weight;
        }
        uint8_t *pixel = target + column * 4;
        pixel[0] = uint8_t((red + 32768) >> 16);
        pixel[1] = uint8_t((green + 32768) >> 16);
        pixel[2] = uint8_t((blue + 32768) >> 16);
        pixel[3] = 255;
    }
}

void AreaScaler::scale(const QImage &source, const QRect &sourcePart, QImage &target) const
{
    if (source.size() != m_source || source.format() != QImage::Format_RGB32 || m_target.isEmpty())
        return;
    if (target.size() != m_target || target.format() != QImage::Format_RGBA8888)
        target = QImage(m_target, QImage::Format_RGBA8888);
    const QRect area = targetArea(sourcePart);
    for (int row = area.top(); row <= area.bottom(); ++row)
        scaleRow(source, row, area.left(), area.right() + 1, target.scanLine(row));
}
