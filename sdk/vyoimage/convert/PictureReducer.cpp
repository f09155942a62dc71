/*
 * Shrinks 32-bit pictures by repeated halving, so that a picture drawn much smaller than it is can
 * be sampled from a copy nearer its drawn size. levelFor turns the two sizes into a number of
 * halvings, and reduce carries them out on a region of the picture. Each halving averages 2 x 2
 * blocks byte by byte, so the order of the channels does not matter.
 */
#include "vyoimage/PictureReducer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Two rows of four-byte pixels into one row of their 2 x 2 means.
void halveRowPair(const uchar *top, const uchar *bottom, uchar *out, int outWidth)
{
    int x = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i two = _mm_set1_epi16(2);
    // Two output pixels need four source pixels, exactly the 16 bytes loaded from each row, so the
    // loads stay inside the row.
    for (; x + 2 <= outWidth; x += 2) {
        const __m128i upper = _mm_loadu_si128(reinterpret_cast<const __m128i *>(top + 8 * x));
        const __m128i lower = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bottom + 8 * x));
        // Column sums of source pixels 0 and 1 (left block), 2 and 3 (right block).
        const __m128i left = _mm_add_epi16(_mm_unpacklo_epi8(upper, zero), _mm_unpacklo_epi8(lower, zero));
        const __m128i right = _mm_add_epi16(_mm_unpackhi_epi8(upper, zero), _mm_unpackhi_epi8(lower, zero));
        // The shift brings the second pixel's column sum down onto the first's; the low halves
        // then hold the two block sums, at most 1020 per channel and so well within 16 bits.
        const __m128i sums = _mm_unpacklo_epi64(_mm_add_epi16(left, _mm_srli_si128(left, 8)),
                                                _mm_add_epi16(right, _mm_srli_si128(right, 8)));
        const __m128i means = _mm_srli_epi16(_mm_add_epi16(sums, two), 2);
        _mm_storel_epi64(reinterpret_cast<__m128i *>(out + 4 * x), _mm_packus_epi16(means, zero));
    }
#endif
    // Takes the odd last pixel, or the whole row without SSE2, with the same rounding: 10, 11, 11,
    // 11 gives (43 + 2) >> 2 = 11.
    for (; x < outWidth; ++x) {
        const uchar *a = top + 8 * x;
        const uchar *b = bottom + 8 * x;
        for (int c = 0; c < 4; ++c)
            out[4 * x + c] = uchar((a[c] + a[c + 4] + b[c] + b[c + 4] + 2) >> 2);
    }
}

// One halving of source's region (its top-left at x, y) into target.
void halve(const QImage &source, int x, int y, QImage &target)
{
    for (int row = 0; row < target.height(); ++row) {
        const uchar *top = source.constScanLine(y + 2 * row) + 4 * x;
        const uchar *bottom = source.constScanLine(y + 2 * row + 1) + 4 * x;
        halveRowPair(top, bottom, target.scanLine(row), target.width());
    }
}

// A buffer shared with another QImage is not reused: scanLine() would first copy its pixels, only
// for them to be overwritten.
void reuseOrMake(QImage &picture, const QSize &size, QImage::Format format)
{
    if (picture.size() == size && picture.format() == format && picture.isDetached())
        return;
    picture = QImage(size, format);
}

} // namespace

int PictureReducer::levelFor(const QSize &picture, const QSizeF &drawn)
{
    if (drawn.width() <= 0 || drawn.height() <= 0 || picture.isEmpty())
        return 0;
    // The axis that shrinks more decides. 1920 x 1080 drawn at 480 x 270 has ratio 4 and gives
    // level 2; at 640 x 360 the ratio 3 rounds down to level 1.
    const double ratio = std::max(picture.width() / drawn.width(), picture.height() / drawn.height());
    if (ratio <= 2.0)
        return 0;
    const int deepest = int(std::floor(std::log2(std::min(picture.width(), picture.height()))));
    return std::clamp(int(std::floor(std::log2(ratio))), 0, deepest);
}

void PictureReducer::reduce(const QImage &picture, const QRect &region, int level, QImage &out)
{
    const QRect area = region.intersected(picture.rect());
    // With nothing to halve, out still receives the region, at full size.
    if (picture.depth() != 32 || area.width() < 2 || area.height() < 2 || level <= 0) {
        out = picture.copy(area);
        return;
    }
    // Each halving reads the one before, so every halving but the last
    // writes into a picture of its own.
    QImage previous;
    const QImage *source = &picture;
    QPoint origin = area.topLeft();
    QSize size = area.size();
    for (int done = 0;; ++done) {
        // Integer division drops an odd last column or row: 7 pixels become 3.
        const QSize half(size.width() / 2, size.height() / 2);
        // Stops early once a side would fall below 2, as the next halving would have no pair to
        // read: 8 x 4 at level 3 ends at 2 x 1.
        const bool last = done + 1 >= level || half.width() < 2 || half.height() < 2;
        QImage next;
        QImage &target = last ? out : next;
        reuseOrMake(target, half, picture.format());
        halve(*source, origin.x(), origin.y(), target);
        if (last)
            return;
        previous = next;
        source = &previous;
        // The region's offset applies only to the original picture; later sources hold nothing but
        // the region.
        origin = QPoint(0, 0);
        size = half;
    }
}
