/*
 * Builds the GIF in memory. addFrame() appends each frame's control block, image descriptor and
 * packed pixels to m_frames; bytes() puts the header, the palette and the loop extension before
 * them and the trailer after. A pixel's code is its palette index, so the rounding in imageData()
 * and the palette order in bytes() must stay in step.
 */
#include "GifWriter.h"

namespace {

const int kShades = 15;         // palette entries 1..15; 0 is transparent
const int kMinCodeSize = 4;     // 16 palette entries
const int kClearCode = 1 << kMinCodeSize;
const int kEndCode = kClearCode + 1;
const int kCodeWidth = kMinCodeSize + 1;
// After a clear the next free code is 18. Twelve literals add eleven table entries, up to 28, so
// no code needs a sixth bit.
const int kLiteralsPerClear = 12;   // stays below the table size that widens the codes

void putShort(QByteArray *out, int value)
{
    out->append(char(value & 0xff));
    out->append(char((value >> 8) & 0xff));
}

// Codes packed least significant bit first.
class BitPacker
{
public:
    void put(int code)
    {
        m_buffer |= quint32(code) << m_bits;
        m_bits += kCodeWidth;
        // Fewer than 8 bits stay behind: two codes make 10 bits, so one byte goes out and 2 bits
        // wait.
        while (m_bits >= 8) {
            m_bytes.append(char(m_buffer & 0xff));
            m_buffer >>= 8;
            m_bits -= 8;
        }
    }
    QByteArray finish()
    {
        if (m_bits > 0)
            m_bytes.append(char(m_buffer & 0xff));
        return m_bytes;
    }

private:
    QByteArray m_bytes;
    quint32 m_buffer = 0;
    int m_bits = 0;
};

} // namespace

GifWriter::GifWriter(const QSize &size, const QColor &ink, const QColor &matte)
    : m_size(size), m_ink(ink), m_matte(matte)
{
}

void GifWriter::addFrame(const QImage &frame, int delayCentiseconds)
{
    // Graphic control: restore to the background, transparent index 0.
    m_frames.append("\x21\xf9\x04\x09", 4);
    putShort(&m_frames, delayCentiseconds);
    m_frames.append("\x00\x00", 2);
    m_frames.append('\x2c');
    putShort(&m_frames, 0);
    putShort(&m_frames, 0);
    putShort(&m_frames, m_size.width());
    putShort(&m_frames, m_size.height());
    m_frames.append('\x00');
    m_frames.append(char(kMinCodeSize));
    const QByteArray data = imageData(frame.convertToFormat(QImage::Format_ARGB32).scaled(m_size));
    // A sub-block gives its length in one byte, hence at most 255 bytes of data; the zero after
    // the loop ends the chain.
    for (int at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        m_frames.append(char(block.size()));
        m_frames.append(block);
    }
    m_frames.append('\x00');
}

QByteArray GifWriter::imageData(const QImage &frame) const
{
    BitPacker packer;
    // Starts full so that the very first code is a clear.
    int sinceClear = kLiteralsPerClear;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            if (sinceClear == kLiteralsPerClear) {
                packer.put(kClearCode);
                sinceClear = 0;
            }
            // Alpha 128 gives 7.53 and so shade 8; alpha up to 8 rounds to 0, the transparent
            // entry.
            packer.put(qRound(qAlpha(frame.pixel(x, y)) * kShades / 255.0));
            ++sinceClear;
        }
    }
    packer.put(kEndCode);
    return packer.finish();
}

QByteArray GifWriter::bytes() const
{
    QByteArray out("GIF89a");
    putShort(&out, m_size.width());
    putShort(&out, m_size.height());
    out.append(char(0xf3));   // a global table of 16 colours
    out.append("\x00\x00", 2);
    for (int i = 0; i <= kShades; ++i) {
        const double t = double(i) / kShades;
        out.append(char(qRound(m_matte.red() + (m_ink.red() - m_matte.red()) * t)));
        out.append(char(qRound(m_matte.green() + (m_ink.green() - m_matte.green()) * t)));
        out.append(char(qRound(m_matte.blue() + (m_ink.blue() - m_matte.blue()) * t)));
    }
    // The length is given because the block holds zero bytes; a loop count of 0 repeats without
    // end.
    out.append("\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    out.append(m_frames);
    out.append('\x3b');
    return out;
}
