#pragma once

#include "studiodesk/sceneshow/virtualcam/VirtualCamFrameConverter.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamQueue.h"

#include <QByteArray>
#include <QPoint>
#include <QRect>

#include <cstdlib>

// The frames a camera reader gets from the studio's virtual-camera queue:
// whether the newest one shows pure red at a point (its NV12 values within
// the tolerance).
class CameraFrameProbe
{
public:
    explicit CameraFrameProbe(int tolerance, int width = 1280, int height = 720)
        : m_tolerance(tolerance)
        , m_width(width)
        , m_height(height)
        , m_converter(0, width, height, width, height)
        , m_frame(width * height * 3 / 2, '\0')
    {
    }
    ~CameraFrameProbe() { closeVirtualCamQueue(m_reader); }
    CameraFrameProbe(const CameraFrameProbe &) = delete;
    CameraFrameProbe &operator=(const CameraFrameProbe &) = delete;

    bool showsRedAt(const QPoint &point)
    {
        if (!m_reader)
            m_reader = openVirtualCamQueue();
        if (virtualCamQueueCheckReady(m_reader) != VirtualCamQueueLayout::Ready
            || !virtualCamQueueRead(m_reader, m_converter, reinterpret_cast<unsigned char *>(m_frame.data()), nullptr))
            return false;
        const int chroma = m_width * m_height + (point.y() / 2) * m_width + (point.x() / 2) * 2;
        return near(at(point.y() * m_width + point.x()), 63) && near(at(chroma), 102) && near(at(chroma + 1), 240);
    }

    // The pixels of the rectangle whose luma is above the value in the
    // newest frame; -1 while none is read.
    int brightPixelsIn(const QRect &rect, int luma)
    {
        if (!m_reader)
            m_reader = openVirtualCamQueue();
        if (virtualCamQueueCheckReady(m_reader) != VirtualCamQueueLayout::Ready
            || !virtualCamQueueRead(m_reader, m_converter, reinterpret_cast<unsigned char *>(m_frame.data()), nullptr))
            return -1;
        int bright = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                bright += at(y * m_width + x) > luma ? 1 : 0;
        return bright;
    }

private:
    int at(int offset) const { return int(static_cast<unsigned char>(m_frame.at(offset))); }
    bool near(int value, int expected) const { return std::abs(value - expected) <= m_tolerance; }

    const int m_tolerance;
    const int m_width;
    const int m_height;
    const VirtualCamFrameConverter m_converter;
    QByteArray m_frame;
    video_queue *m_reader = nullptr;
};
