/*
 * Holds the timing and shaping decisions of a session without grabbing anything itself. admit and
 * waitFor share the deadline m_due, and withhold counts down separately. shape does fitting and
 * cropping in one go, while fittedFor and cropped offer the two steps to a caller that scales the
 * picture itself.
 */
#include "SessionFrameRules.h"

#include <algorithm>

SessionFrameRules::SessionFrameRules(int frameInterval)
    : m_frameInterval(frameInterval)
{
}

bool SessionFrameRules::admit(double now)
{
    // With an interval of 40, a first frame at 0 sets the deadline to 40. A frame at 45 moves it
    // to 80, not 85; one at 130 would move it to 120, which has passed, so it becomes 130.
    if (m_anyAccepted && now <= m_due)
        return false;
    // Each deadline follows the one before, so a late frame does not push
    // back the next; a backlog of more than one interval is dropped.
    m_due = m_anyAccepted ? std::max(m_due + m_frameInterval, now) : now + m_frameInterval;
    m_anyAccepted = true;
    return true;
}

// Gives 0 exactly at the deadline, when admit still refuses, so a caller that sleeps this long has
// to add a little.
double SessionFrameRules::waitFor(double now) const
{
    if (!m_anyAccepted)
        return 0.0;
    return std::max(0.0, m_due - now);
}

bool SessionFrameRules::withhold()
{
    if (m_warmUp == 0)
        return false;
    --m_warmUp;
    return true;
}

void SessionFrameRules::setOutput(int maxWidth, int maxHeight, const QRect &area)
{
    m_maxWidth = maxWidth;
    m_maxHeight = maxHeight;
    m_area = area;
}

QSize SessionFrameRules::fittedSize(const QSize &size, int maxWidth, int maxHeight)
{
    if (maxWidth <= 0 || maxHeight <= 0 || size.isEmpty())
        return size;
    const double scaleWidth = maxWidth < size.width() ? double(maxWidth) / size.width() : 1.0;
    const double scaleHeight = maxHeight < size.height() ? double(maxHeight) / size.height() : 1.0;
    // The smaller scale satisfies both limits, and neither exceeds 1, so a frame is never
    // enlarged: 1920x1080 within 960x960 takes 0.5 and becomes 960x540.
    const double scale = std::min(scaleWidth, scaleHeight);
    const int width = int(size.width() * scale);
    const int height = int(width * (double(size.height()) / size.width()));
    return QSize(width, height);
}

bool SessionFrameRules::cropApplies(const QRect &area, const QSize &size)
{
    if (!area.isValid() || area.isEmpty() || area.isNull() || area == QRect(QPoint(0, 0), size))
        return false;
    return area.left() >= 0 && area.left() < size.width() && area.top() >= 0 && area.top() < size.height()
        && area.right() > 0 && area.right() < size.width() && area.bottom() > 0 && area.bottom() < size.height();
}

QSize SessionFrameRules::fittedFor(const QSize &size) const
{
    return fittedSize(size, m_maxWidth, m_maxHeight);
}

QImage SessionFrameRules::cropped(const QImage &fitted) const
{
    return cropApplies(m_area, fitted.size()) ? fitted.copy(m_area) : fitted;
}

QImage SessionFrameRules::shape(const QImage &frame) const
{
    // Fitting comes before cropping, so the capture area is measured in pixels of the fitted
    // picture.
    const QSize output = fittedFor(frame.size());
    return cropped(output == frame.size()
        ? frame.convertToFormat(QImage::Format_RGBA8888)
        : frame.scaled(output, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGBA8888));
}
