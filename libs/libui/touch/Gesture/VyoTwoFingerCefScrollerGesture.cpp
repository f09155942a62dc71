/*
 * Works as a queue: both lists grow at the back and shrink at the front together, so equal indexes
 * belong to one event and testing one list for emptiness covers both.
 */
#include "VyoTwoFingerCefScrollerGesture.h"

VyoTwoFingerCefScrollerGesture::VyoTwoFingerCefScrollerGesture(QObject *parent) : QGesture(parent)
{
}

VyoTwoFingerCefScrollerGesture::~VyoTwoFingerCefScrollerGesture() = default;

void VyoTwoFingerCefScrollerGesture::reset()
{
    m_points.clear();
    m_times.clear();
}

void VyoTwoFingerCefScrollerGesture::addPoints(const QList<QTouchEvent::TouchPoint> &points, unsigned long timestamp)
{
    m_points.append(points);
    m_times.append(timestamp);
}

bool VyoTwoFingerCefScrollerGesture::fillData(TouchInfo &info)
{
    if (m_points.isEmpty())
        return false;
    info.touchPoints = m_points.takeFirst();
    info.timestamp = m_times.takeFirst();
    return true;
}
