#include "AccelerateCmdOnOff.h"

#include <algorithm>

namespace VyoPainterBase {

namespace {

void put16(std::vector<uint8_t> &out, int value)
{
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

} // namespace

AccelerateCmdOnOff::AccelerateCmdOnOff()
    : KtcAcceleratePackageBase(kToBoard, kFixedBytes)
{
}

void AccelerateCmdOnOff::setOpsSize(int width, int height)
{
    m_opsWidth = uint16_t(width);
    m_opsHeight = uint16_t(height);
}

void AccelerateCmdOnOff::setBbTL(int x, int y)
{
    m_bbTLx = uint16_t(x);
    m_bbTLy = uint16_t(y);
}

void AccelerateCmdOnOff::setBbBR(int x, int y)
{
    m_bbBRx = uint16_t(x);
    m_bbBRy = uint16_t(y);
}

void AccelerateCmdOnOff::setPenColor(uint8_t alpha, uint8_t red, uint8_t green, uint8_t blue)
{
    m_alpha = alpha;
    m_red = red;
    m_green = green;
    m_blue = blue;
}

int AccelerateCmdOnOff::setRects(const QList<QRect> &rects)
{
    m_rects = rects;
    setLength(uint16_t(kFixedBytes + kRectBytes * rects.size()));
    return length();
}

std::vector<uint8_t> AccelerateCmdOnOff::summedBytes() const
{
    std::vector<uint8_t> out;
    out.push_back(direction());
    put16(out, length());
    out.push_back(kind());
    out.push_back(m_onOff);
    for (int value : {m_opsWidth, m_opsHeight, m_bbTLx, m_bbTLy, m_bbBRx, m_bbBRy, m_penWidth})
        put16(out, value);
    out.insert(out.end(), {m_alpha, m_red, m_green, m_blue});
    for (const QRect &rect : m_rects) {
        put16(out, rect.left());
        put16(out, rect.top());
        put16(out, rect.right());
        put16(out, rect.bottom());
    }
    return out;
}

uint8_t AccelerateCmdOnOff::checksum() const
{
    unsigned sum = 0;
    for (uint8_t byte : summedBytes())
        sum += byte;
    return uint8_t(sum);
}

void AccelerateCmdOnOff::pack(uint8_t **outData, int *outLen)
{
    const std::vector<uint8_t> body = summedBytes();
    const int total = int(body.size()) + 3;
    auto *frame = new uint8_t[size_t(total)];
    frame[0] = head();
    std::copy(body.begin(), body.end(), frame + 1);
    frame[total - 2] = checksum();
    frame[total - 1] = tail();
    *outData = frame;
    *outLen = total;
}

} // namespace VyoPainterBase
