#include "BoardRealTimePicture.h"

#include <QMutexLocker>

namespace VyoPainterBase {

void BoardRealTimePicture::store(const QImage &picture)
{
    QMutexLocker locker(&m_lock);
    m_picture = picture;
}

QImage BoardRealTimePicture::newest() const
{
    QMutexLocker locker(&m_lock);
    return m_picture;
}

} // namespace VyoPainterBase
