#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <utility>
#include <vector>

// Shrinks an opaque RGB32 picture into an RGBA8888 one by averaging the area
// each target pixel covers. A target pixel depends only on the source pixels
// under it, so a changed part of the source is brought into the target alone
// and the target matches a whole scaling of the new source exactly. A
// solid colour keeps its value. Belongs to one thread.
class AreaScaler
{
public:
    // The target's size for a source of size; a target of the source's size
    // copies it.
    void setSizes(const QSize &source, const QSize &target);
    // Brings the target pixels under sourcePart up to date from source, which
    // must have the size set; target is made at the target size when it has
    // another size or format.
    void scale(const QImage &source, const QRect &sourcePart, QImage &target);

private:
    // The target pixels under a part of the source (source pixels).
    QRect targetArea(const QRect &sourcePart) const;
    // The source pixels one target pixel averages, in 1/256 parts that
    // add up to 256.
    struct Span
    {
        int first = 0;
        std::vector<uint16_t> weights;
    };
    static std::vector<Span> spans(int source, int target);
    static std::pair<int, int> covered(const std::vector<Span> &spans, int from, int to);
    void sumRows(const QImage &source, int firstRow, int endRow, int firstColumn, int endColumn);

    QSize m_source;
    QSize m_target;
    std::vector<Span> m_columns;
    std::vector<Span> m_rows;
    std::vector<uint32_t> m_sums;   // per source row and target column: red and blue, green
};
