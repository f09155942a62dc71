#include "SyntheticCameraSource.h"

#include "SyntheticCameraRegistry.h"

#include <QColor>
#include <QDebug>

#include <algorithm>

SyntheticCameraSource::SyntheticCameraSource(const QByteArray &name, QSize size, int fps)
    : m_name(name)
    , m_size(size)
    , m_periodUs(1000000 / fps)
{
    SyntheticCameraRegistry::instance().deviceCreated(m_name);
}

SyntheticCameraSource::~SyntheticCameraSource()
{
    SyntheticCameraRegistry::instance().deviceDestroyed(m_name);
}

bool SyntheticCameraSource::open()
{
    if (SyntheticCameraRegistry::instance().failsOnOpen(m_name)) {
        qWarning().noquote() << "VyoLiveWebcam: synthetic device" << QString::fromUtf8(m_name)
                             << "is set to fail on open";
        return false;
    }
    m_clock.start();
    m_nextDueUs = 0;
    return true;
}

CameraSource::ReadResult SyntheticCameraSource::read(const FrameRequest &request, QImage *frame)
{
    if (!m_stop.sleep(m_nextDueUs / 1000 - m_clock.elapsed()))
        return ReadResult::Stopped;
    const qint64 nowUs = m_clock.nsecsElapsed() / 1000;
    // After a stall or a slow receiver, restart the schedule instead of
    // catching up with a burst.
    m_nextDueUs = std::max(m_nextDueUs + m_periodUs, nowUs - m_periodUs);
    if (!SyntheticCameraRegistry::instance().isDelivering(m_name))
        return ReadResult::NoFrame;
    *frame = draw(request);
    ++m_counter;
    SyntheticCameraRegistry::instance().frameMade(m_name);
    return ReadResult::Frame;
}

void SyntheticCameraSource::interrupt()
{
    m_stop.raise();
}

QImage SyntheticCameraSource::draw(const FrameRequest &request) const
{
    QImage image(request.sizeFor(m_size), QImage::Format_RGB32);
    image.fill(QColor::fromHsv(int(m_counter * 3 % 360), 160, 200));
    // A bar sweeping across shows motion; mirrored frames sweep the other way.
    const int width = image.width();
    const int barWidth = std::max(1, width / 16);
    int barLeft = int(m_counter * 4 % quint32(width));
    if (request.mirrored)
        barLeft = std::max(0, width - barLeft - barWidth);
    const QRgb bar = qRgb(240, 240, 240);
    for (int y = 0; y < image.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        std::fill(line + barLeft, line + std::min(width, barLeft + barWidth), bar);
    }
    const quint32 counter = m_counter & 0xffffff;
    image.setPixel(0, 0, qRgb(counter & 0xff, (counter >> 8) & 0xff, (counter >> 16) & 0xff));
    return image;
}
