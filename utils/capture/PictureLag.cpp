#include "PictureLag.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// Takes in a second at 30 frames a second.
constexpr size_t kWindow = 30;
// Media time between two takes beyond which the video jumped.
constexpr qint64 kJumpUs = 250000;

} // namespace

qint64 PictureLag::taken(qint64 dueUs, qint64 clockUs, qreal speed)
{
    if (!m_recent.empty() && (dueUs < m_lastDueUs || dueUs - m_lastDueUs > kJumpUs))
        m_recent.clear();
    m_lastDueUs = dueUs;
    m_recent.push_back(qint64(std::llround(double(clockUs - dueUs) / (speed > 0 ? speed : 1.0))));
    if (m_recent.size() > kWindow)
        m_recent.pop_front();
    std::vector<qint64> sorted(m_recent.begin(), m_recent.end());
    const auto middle = sorted.begin() + qsizetype(sorted.size() / 2);
    std::nth_element(sorted.begin(), middle, sorted.end());
    return *middle;
}

void PictureLag::clear()
{
    m_recent.clear();
}
