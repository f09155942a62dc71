#pragma once

#include "faces/FaceDetectResult.h"

#include <QtGlobal>

#include <functional>

class QImage;

// A channel's face detector: detects on the pictures it is given, no more
// often than its interval, and serves the last faces once in between. The
// interval is 33 ms, or 66 ms after a detection slower than 30 ms. Times
// come from a monotonic clock. Used on its channel's thread only.
class FaceDetector
{
public:
    // Milliseconds of a clock that never goes back.
    using MonotonicClock = std::function<qint64()>;

    explicit FaceDetector(MonotonicClock clock = MonotonicClock());
    virtual ~FaceDetector();
    Q_DISABLE_COPY(FaceDetector)

    // True when result holds at least one face. A null picture gives false.
    bool detectFaces(const QImage &picture, FaceDetectResult &result, bool withAvatar);
    int detectInterval() const { return m_detectInterval; }

protected:
    // Appends the faces of the picture to the four lists.
    virtual void detect(const QImage &picture, FaceDetectResult &result);
    bool withAvatar() const { return m_withAvatar; }

private:
    MonotonicClock m_clock;
    FaceDetectResult m_cachedResult;
    qint64 m_lastDetectTime = 0;
    int m_detectInterval = 33;
    bool m_withAvatar = false;
};
