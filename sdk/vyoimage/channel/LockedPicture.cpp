/*
 * Setting and reading pass a QImage by implicit sharing, so the mutex covers no pixel copy.
 */
#include "channel/LockedPicture.h"

void LockedPicture::set(const QImage &picture)
{
    QMutexLocker lock(&m_mutex);
    m_picture = picture;
}

QImage LockedPicture::picture() const
{
    QMutexLocker lock(&m_mutex);
    return m_picture;
}

void LockedPicture::clear()
{
    QMutexLocker lock(&m_mutex);
    m_picture = QImage();
}
