#pragma once

#include <QOpenGLBuffer>
#include <QOpenGLFunctions>

// Framebuffer rows read back through pixel-pack buffers: the row padding GL
// writes, the transfer and the copy out. Kept apart from the worker because
// the padding and alpha-dropping arithmetic is the same for every worker and
// touches none of its state.
//
// Threads: called on the engine thread driving the worker, with the worker's
// context current.
class PackedRowReader
{
public:
    // A block of framebuffer rows read back through a pixel-pack buffer.
    struct RowBlock
    {
        int firstRow;
        int width;       // pixels
        int rows;
        GLenum format;   // GL_RGBA, GL_BGRA, GL_RGB or GL_BGR, in unsigned bytes
        // Four-byte pixels are copied out as their first three bytes.
        bool dropAlpha = false;
    };

    // gl: the functions of the context the reads run in; outlives this.
    explicit PackedRowReader(QOpenGLFunctions &gl);

    // Bytes of a width x height RGBA read-back; 0 for a size no buffer holds.
    static int rgbaBytes(int width, int height);
    // Makes buffer anew as a stream-read buffer of the size; the context
    // must be current.
    static void allocateReadBuffer(QOpenGLBuffer &buffer, int bytes);
    // Starts the transfer of the block from the bound framebuffer into
    // buffer. Log lines begin with caller.
    bool packRows(QOpenGLBuffer &buffer, const RowBlock &block, const char *caller);
    // Waits for that transfer and copies the block's rows into out, rows
    // outStride bytes apart (0: tight).
    static bool copyPackedRows(QOpenGLBuffer &buffer, const RowBlock &block, uchar *out, int outStride,
                               const char *caller);
    // Copies the block's rows from pixels, rows stride bytes apart, into out
    // as copyPackedRows does.
    static void copyRows(const uchar *pixels, int stride, const RowBlock &block, uchar *out, int outStride);

private:
    QOpenGLFunctions &m_gl;
};
