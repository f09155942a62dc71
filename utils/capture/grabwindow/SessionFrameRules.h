#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

// What a capture session does with each frame it takes: a frame is accepted
// only strictly after its deadline (the first always is); each deadline lies
// one frame interval after the one before, or at the last accepted frame when
// that came more than an interval late, so a frame taken late does not delay
// the next and the session keeps its rate. The first ten accepted are withheld
// (warm-up), and a picture is fitted into the maximum output size and cropped
// to the capture area. Belongs to the session's thread.
class SessionFrameRules
{
public:
    static constexpr int kWarmUpFrames = 10;

    explicit SessionFrameRules(int frameInterval);

    // Whether a frame taken at now (ms of a monotonic clock) is accepted;
    // an accepted frame sets the next deadline.
    bool admit(double now);
    // Milliseconds until a frame would be accepted (0: now).
    double waitFor(double now) const;
    // True while warm-up frames remain; counts one of them off.
    bool withhold();
    // 0 in width or height switches the fitting off; an invalid, empty or
    // null area switches the cropping off.
    void setOutput(int maxWidth, int maxHeight, const QRect &area);
    // The frame fitted and cropped, as RGBA8888.
    QImage shape(const QImage &frame) const;
    // The size a frame of size is fitted to.
    QSize fittedFor(const QSize &size) const;
    // A fitted picture cropped to the capture area where it applies.
    QImage cropped(const QImage &fitted) const;

    // The size a frame of size gets within the maximum: the scale of the
    // tighter side, the width truncated and the height taken from the
    // truncated width.
    static QSize fittedSize(const QSize &size, int maxWidth, int maxHeight);
    // Whether area crops a picture of size: it must lie wholly inside and
    // differ from the whole picture.
    static bool cropApplies(const QRect &area, const QSize &size);

private:
    const int m_frameInterval;
    bool m_anyAccepted = false;
    double m_due = 0.0;   // the next frame's deadline
    int m_warmUp = kWarmUpFrames;
    int m_maxWidth = 0;
    int m_maxHeight = 0;
    QRect m_area;
};
