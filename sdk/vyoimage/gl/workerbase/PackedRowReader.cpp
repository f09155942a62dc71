/*
 * Brings framebuffer rows into memory in two steps: packRows has glReadPixels write them into a
 * pixel-pack buffer, and copyPackedRows later maps that buffer and lets copyRows move the bytes
 * out. Both steps work out the row layout from the block's width and format, so they need the same
 * block. The buffer has to be allocated first, as packRows refuses one that is not created or is
 * too small. No state is kept between calls except the reference to the GL functions.
 */
#include "gl/workerbase/PackedRowReader.h"

#include <QtDebug>
#include <QtEndian>

#include <climits>
#include <cstring>

namespace {

// Rows GL writes into a pack buffer start on 4-byte boundaries (the default
// pack alignment, which packRows sets for every read-back).
constexpr int kPackAlignment = 4;

// Rounds up to the next multiple of 4: five RGB pixels take 15 bytes and give 16, while 16 stays
// 16.
int packedStride(int rowBytes)
{
    return (rowBytes + kPackAlignment - 1) / kPackAlignment * kPackAlignment;
}

// The last row counts without its padding, which GL does not write: 5 x 2 RGB pixels need 16 + 15
// = 31 bytes.
qint64 packedBytes(int width, int height, int pixelBytes)
{
    return qint64(packedStride(width * pixelBytes)) * (height - 1) + qint64(width) * pixelBytes;
}

int pixelBytes(GLenum format)
{
    return format == GL_RGBA || format == GL_BGRA ? 4 : 3;
}

// Four pixels at a time: four little-endian words in, three out.
void copyDroppingAlpha(const uchar *from, uchar *to, int pixels)
{
    int pixel = 0;
    for (; pixel + 4 <= pixels; pixel += 4) {
        const uchar *in = from + 4 * pixel;
        uchar *out = to + 3 * pixel;
        const quint32 a = qFromLittleEndian<quint32>(in);
        const quint32 b = qFromLittleEndian<quint32>(in + 4);
        const quint32 c = qFromLittleEndian<quint32>(in + 8);
        const quint32 d = qFromLittleEndian<quint32>(in + 12);
        // The shift keeps only b's first byte, placed after a's three; the next two words go on
        // from there, so 16 bytes become 12.
        qToLittleEndian<quint32>((a & 0xffffffu) | b << 24, out);
        qToLittleEndian<quint32>((b >> 8 & 0xffffu) | c << 16, out + 4);
        qToLittleEndian<quint32>((c >> 16 & 0xffu) | d << 8, out + 8);
    }
    // The one to three pixels left over, copied singly so that nothing past the row is read or
    // written.
    for (; pixel < pixels; ++pixel)
        std::memcpy(to + 3 * pixel, from + 4 * pixel, 3);
}

} // namespace

PackedRowReader::PackedRowReader(QOpenGLFunctions &gl)
    : m_gl(gl)
{
}

int PackedRowReader::rgbaBytes(int width, int height)
{
    // Widened before multiplying: 30000 x 20000 x 4 is 2.4 billion, which overflows an int and so
    // gives 0.
    const qint64 bytes = qint64(width) * height * 4;
    return width <= 0 || height <= 0 || bytes > INT_MAX ? 0 : int(bytes);
}

void PackedRowReader::allocateReadBuffer(QOpenGLBuffer &buffer, int bytes)
{
    buffer.destroy();
    buffer.create();
    // Has to precede allocate, which passes the usage on to GL.
    buffer.setUsagePattern(QOpenGLBuffer::StreamRead);
    buffer.bind();
    buffer.allocate(bytes);
    buffer.release();
}

bool PackedRowReader::packRows(QOpenGLBuffer &buffer, const RowBlock &block, const char *caller)
{
    if (block.width <= 0 || block.rows <= 0) {
        qWarning("%sinvalid size %dx%d", caller, block.width, block.rows);
        return false;
    }
    if (!buffer.isCreated() || !buffer.bind()) {
        qWarning("%sno read-back buffer", caller);
        return false;
    }
    if (packedBytes(block.width, block.rows, pixelBytes(block.format)) > buffer.size()) {
        qWarning("%sread-back buffer too small for %dx%d", caller, block.width, block.rows);
        buffer.release();
        return false;
    }
    m_gl.glPixelStorei(GL_PACK_ALIGNMENT, kPackAlignment);
    // With a pack buffer bound, the null pointer means offset 0 in that buffer, not client memory.
    m_gl.glReadPixels(0, block.firstRow, block.width, block.rows, block.format, GL_UNSIGNED_BYTE, nullptr);
    buffer.release();
    return true;
}

// GL pads each row in the buffer to the pack alignment.
bool PackedRowReader::copyPackedRows(QOpenGLBuffer &buffer, const RowBlock &block, uchar *out, int outStride,
                                      const char *caller)
{
    const int rowBytes = block.width * pixelBytes(block.format);
    const int stride = packedStride(rowBytes);
    const int outRowBytes = block.dropAlpha ? block.width * 3 : rowBytes;
    const int targetStride = outStride > 0 ? outStride : outRowBytes;
    if (rowBytes <= 0 || block.rows <= 0)
        return false;
    buffer.bind();
    const auto *pixels = static_cast<const uchar *>(buffer.map(QOpenGLBuffer::ReadOnly));
    if (!pixels) {
        qWarning("%sread-back buffer not mapped", caller);
        buffer.release();
        return false;
    }
    copyRows(pixels, stride, block, out, targetStride);
    buffer.unmap();
    buffer.release();
    return true;
}

void PackedRowReader::copyRows(const uchar *pixels, int stride, const RowBlock &block, uchar *out, int outStride)
{
    const int rowBytes = block.width * pixelBytes(block.format);
    const int targetStride = outStride > 0 ? outStride : (block.dropAlpha ? block.width * 3 : rowBytes);
    if (block.dropAlpha) {
        for (int row = 0; row < block.rows; ++row)
            copyDroppingAlpha(pixels + size_t(row) * size_t(stride), out + size_t(row) * size_t(targetStride),
                              block.width);
    } else if (stride == targetStride) {
        // Equal strides allow one copy, padding between rows included; the last row stops at its
        // pixels, so out needs no room for padding there.
        std::memcpy(out, pixels, size_t(stride) * size_t(block.rows - 1) + size_t(rowBytes));
    } else {
        for (int row = 0; row < block.rows; ++row)
            std::memcpy(out + size_t(row) * size_t(targetStride), pixels + size_t(row) * size_t(stride),
                        size_t(rowBytes));
    }
}
