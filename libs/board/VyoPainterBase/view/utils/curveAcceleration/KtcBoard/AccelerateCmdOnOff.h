#pragma once

#include "VyoPainterBase/view/utils/curveAcceleration/KtcBoard/KtcAcceleratePackageBase.h"

#include <QList>
#include <QRect>

#include <vector>

namespace VyoPainterBase {

// The KTC board's only command: acceleration on or off, with the desk, the
// accelerate rectangle, the pen and rectangles to leave alone. Values are
// cut to their fields' widths.
class AccelerateCmdOnOff : public KtcAcceleratePackageBase
{
public:
    static constexpr int kFixedBytes = 26;
    static constexpr int kRectBytes = 8;

    AccelerateCmdOnOff();

    void setOnOff(uint8_t onOff) { m_onOff = onOff; }
    void setOpsSize(int width, int height);
    void setBbTL(int x, int y);
    void setBbBR(int x, int y);
    void setPenWidth(int width) { m_penWidth = uint16_t(width); }
    void setPenColor(uint8_t alpha, uint8_t red, uint8_t green, uint8_t blue);
    // Answers the frame's new length, 26 and 8 for each rectangle.
    int setRects(const QList<QRect> &rects);

    uint8_t checksum() const;
    void pack(uint8_t **outData, int *outLen) override;

private:
    // The frame without its head, check byte and tail.
    std::vector<uint8_t> summedBytes() const;

    uint8_t m_onOff = 0;
    uint16_t m_opsWidth = 0;
    uint16_t m_opsHeight = 0;
    uint16_t m_bbTLx = 0;
    uint16_t m_bbTLy = 0;
    uint16_t m_bbBRx = 0;
    uint16_t m_bbBRy = 0;
    uint16_t m_penWidth = 0;
    uint8_t m_alpha = 0;
    uint8_t m_red = 0;
    uint8_t m_green = 0;
    uint8_t m_blue = 0;
    QList<QRect> m_rects;
};

} // namespace VyoPainterBase
