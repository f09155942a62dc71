#pragma once

#include <QImage>
#include <QtGlobal>

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

// Pixels that end where memory the process may not touch begins: a page
// without access follows the last byte, so a read or write past the end of
// the picture stops the process with SIGSEGV. Unlike AddressSanitizer, this
// also catches what uninstrumented libraries (FFmpeg's SIMD code) do.
// Rows are bytesPerLine apart (0: Qt's own 4-byte alignment).
class GuardedPicture
{
public:
    GuardedPicture(const QSize &size, QImage::Format format, int bytesPerLine = 0)
    {
        const int depth = QImage(1, 1, format).depth();
        m_bytesPerLine = bytesPerLine > 0 ? bytesPerLine : (size.width() * depth + 31) / 32 * 4;
        m_bytes = size_t(m_bytesPerLine) * size_t(size.height());
        const size_t page = size_t(sysconf(_SC_PAGESIZE));
        m_mapped = (m_bytes + page - 1) / page * page + page;
        void *base = mmap(nullptr, m_mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (base == MAP_FAILED)
            return;
        m_base = static_cast<uchar *>(base);
        mprotect(m_base + m_mapped - page, page, PROT_NONE);
        m_pixels = m_base + m_mapped - page - m_bytes;
        m_picture = QImage(m_pixels, size.width(), size.height(), m_bytesPerLine, format);
    }
    ~GuardedPicture()
    {
        m_picture = QImage();
        if (m_base)
            munmap(m_base, m_mapped);
    }
    Q_DISABLE_COPY(GuardedPicture)

    // Null when the memory could not be mapped. It shares the guarded
    // pixels; a copy that detaches leaves them.
    QImage &picture() { return m_picture; }
    uchar *pixels() const { return m_pixels; }
    int bytesPerLine() const { return m_bytesPerLine; }

    // Puts a picture of the same size and format into the guarded pixels.
    void fill(const QImage &from)
    {
        for (int y = 0; y < m_picture.height(); ++y)
            std::memcpy(m_pixels + size_t(y) * size_t(m_bytesPerLine), from.constScanLine(y),
                        size_t(m_picture.width() * m_picture.depth() / 8));
    }

private:
    uchar *m_base = nullptr;
    uchar *m_pixels = nullptr;
    size_t m_mapped = 0;
    size_t m_bytes = 0;
    int m_bytesPerLine = 0;
    QImage m_picture;
};
