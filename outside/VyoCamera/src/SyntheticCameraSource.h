#pragma once

#include "CameraSource.h"
#include "StopSignal.h"

#include <QByteArray>
#include <QElapsedTimer>

// A moving test pattern at the asked rate, for tests without hardware. The
// first pixel of every frame carries the frame counter (red = bits 0-7,
// green = 8-15, blue = 16-23). Counted by SyntheticCameraRegistry for its
// whole life.
class SyntheticCameraSource : public CameraSource
{
public:
    SyntheticCameraSource(const QByteArray &name, QSize size, int fps);
    ~SyntheticCameraSource() override;

    bool open() override;
    ReadResult read(const FrameRequest &request, QImage *frame) override;
    void interrupt() override;

private:
    QImage draw(const FrameRequest &request) const;

    const QByteArray m_name;
    const QSize m_size;
    const int m_periodUs;
    QElapsedTimer m_clock;
    qint64 m_nextDueUs = 0;
    quint32 m_counter = 0;
    StopSignal m_stop;
};
