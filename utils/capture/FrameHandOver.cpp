#include "FrameHandOver.h"

#include <QMutexLocker>

FrameHandOver::FrameHandOver(int kept)
    : m_kept(size_t(qMax(1, kept)))
{
}

void FrameHandOver::put(const QImage &frame)
{
    QMutexLocker lock(&m_mutex);
    m_waiting.push_back(frame);
    if (m_waiting.size() > m_kept)
        m_waiting.pop_front();
}

void FrameHandOver::replace(const QImage &picture)
{
    QMutexLocker lock(&m_mutex);
    m_waiting.assign(1, picture);
}

bool FrameHandOver::take(QImage &out)
{
    QMutexLocker lock(&m_mutex);
    if (m_waiting.empty()) {
        out = m_taken;
        return false;
    }
    m_taken = m_waiting.front();
    m_waiting.pop_front();
    out = m_taken;
    return true;
}

void FrameHandOver::clear()
{
    QMutexLocker lock(&m_mutex);
    m_waiting.clear();
    m_taken = QImage();
}
