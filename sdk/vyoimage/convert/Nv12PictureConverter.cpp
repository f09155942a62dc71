/*
 * Fills an already allocated NV12 frame from a QImage. The picture is first scaled to the frame's
 * size if it differs, then its pixel format selects a converter, with an RGB32 copy made for
 * formats that have none. The converter walks the picture in pairs of rows and writes one luma
 * byte per pixel and one pair of chroma bytes per 2 x 2 block. Alpha is not read, so premultiplied
 * pixels come out as if laid over black.
 */
#include "convert/Nv12PictureConverter.h"

#include <QImage>

extern "C" {
#include <libavutil/frame.h>
}

namespace {

// The program's coefficients in 16-bit fixed point.
constexpr int kShift = 16;
constexpr int kLumaRed = 11993;     // 0.183
constexpr int kLumaGreen = 40239;   // 0.614
constexpr int kLumaBlue = 4063;     // 0.062
// The base level 16 plus half a unit, so that the shift in luma() rounds to nearest instead of
// down.
constexpr int kLumaOffset = (16 << kShift) + (1 << (kShift - 1));
constexpr int kBlueDiffRed = -6619;      // -0.101
constexpr int kBlueDiffGreen = -22217;   // -0.339
constexpr int kBlueDiffBlue = 28770;     // 0.439
constexpr int kRedDiffRed = 28770;       // 0.439
constexpr int kRedDiffGreen = -26149;    // -0.399
constexpr int kRedDiffBlue = -2621;      // -0.040
// Chroma works on sums of four pixels: 127.5 four times, plus rounding.
constexpr int kChromaShift = kShift + 2;
// 510 << 16 plus 1 << 17 is exactly 128 << 18, so a black block gives 128 in both chroma bytes.
// The extremes, with four-pixel sums up to 1020, come to 15 and 239, which is why the casts to
// uchar need no clamp.
constexpr int kChromaOffset = (510 << kShift) + (1 << (kChromaShift - 1));

// Black gives 16; white gives (56295 * 255 + kLumaOffset) >> 16 = 235. Every result fits a byte
// unclamped.
inline uchar luma(int red, int green, int blue)
{
    return uchar((kLumaRed * red + kLumaGreen * green + kLumaBlue * blue + kLumaOffset) >> kShift);
}

// Two picture rows into two luma rows and one chroma row.
template <int Bytes, int Red, int Green, int Blue>
void convertRowPair(const uchar *top, const uchar *bottom, uchar *lumaTop, uchar *lumaBottom, uchar *chroma,
                    int width)
{
    // Each step handles two columns and writes x + 1 as well, so width must be even: an odd one
    // would read and write a pixel beyond the row.
    for (int x = 0; x < width; x += 2) {
        const uchar *a = top + x * Bytes;
        const uchar *b = a + Bytes;
        const uchar *c = bottom + x * Bytes;
        const uchar *d = c + Bytes;
        lumaTop[x] = luma(a[Red], a[Green], a[Blue]);
        lumaTop[x + 1] = luma(b[Red], b[Green], b[Blue]);
        lumaBottom[x] = luma(c[Red], c[Green], c[Blue]);
        lumaBottom[x + 1] = luma(d[Red], d[Green], d[Blue]);
        const int red = a[Red] + b[Red] + c[Red] + d[Red];
        const int green = a[Green] + b[Green] + c[Green] + d[Green];
        const int blue = a[Blue] + b[Blue] + c[Blue] + d[Blue];
        chroma[x] = uchar((kBlueDiffRed * red + kBlueDiffGreen * green + kBlueDiffBlue * blue + kChromaOffset)
                          >> kChromaShift);
        chroma[x + 1] = uchar((kRedDiffRed * red + kRedDiffGreen * green + kRedDiffBlue * blue + kChromaOffset)
                              >> kChromaShift);
    }
}

template <int Bytes, int Red, int Green, int Blue>
void convertPicture(const QImage &picture, AVFrame *frame)
{
    const int width = frame->width;
    // Rows are taken in pairs that share chroma row y / 2: luma rows 6 and 7 go with chroma row 3.
    for (int y = 0; y + 1 < frame->height; y += 2) {
        uchar *lumaTop = frame->data[0] + qptrdiff(y) * frame->linesize[0];
        convertRowPair<Bytes, Red, Green, Blue>(picture.constScanLine(y), picture.constScanLine(y + 1), lumaTop,
                                                lumaTop + frame->linesize[0],
                                                frame->data[1] + qptrdiff(y / 2) * frame->linesize[1], width);
    }
}

// 32-bit Qt pixels are native-endian words 0xAARRGGBB.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr int kWordRed = 2;
constexpr int kWordGreen = 1;
constexpr int kWordBlue = 0;
#else
constexpr int kWordRed = 1;
constexpr int kWordGreen = 2;
constexpr int kWordBlue = 3;
#endif

using PictureConversion = void (*)(const QImage &, AVFrame *);

// The formats read as they are; null for one converted first.
PictureConversion conversionFor(QImage::Format format)
{
    switch (format) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return convertPicture<4, kWordRed, kWordGreen, kWordBlue>;
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied:
        return convertPicture<4, 0, 1, 2>;
    case QImage::Format_RGB888:
        return convertPicture<3, 0, 1, 2>;
    case QImage::Format_BGR888:
        return convertPicture<3, 2, 1, 0>;
    default:
        return nullptr;
    }
}

} // namespace

void Nv12PictureConverter::convert(const QImage &picture, AVFrame *frame)
{
    const QSize size(frame->width, frame->height);
    QImage source = picture.size() == size
        ? picture
        : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Chosen from the scaled picture, not the original, because smooth scaling may return another
    // format.
    PictureConversion conversion = conversionFor(source.format());
    if (!conversion) {
        // RGB32 is one of the formats conversionFor knows, so the second lookup finds a converter.
        source = source.convertToFormat(QImage::Format_RGB32);
        conversion = conversionFor(source.format());
    }
    conversion(source, frame);
}
