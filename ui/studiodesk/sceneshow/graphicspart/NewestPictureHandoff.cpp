#include "NewestPictureHandoff.h"

#include <QMutexLocker>

#include <utility>

bool NewestPictureHandoff::put(const QImage &picture)
{
    QMutexLocker lock(&m_mutex);
    m_picture = picture;
    const bool call = !m_waiting;
    m_waiting = true;
    return call;
}

QImage NewestPictureHandoff::take()
{
    QMutexLocker lock(&m_mutex);
    m_waiting = false;
    return std::move(m_picture);
}
