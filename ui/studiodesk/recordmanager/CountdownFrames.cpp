#include "CountdownFrames.h"

#include <QMutex>
#include <QThreadPool>
#include <QVector>

#include <atomic>

// Shared with the pool's job, which outlives a countdown closed early.
struct CountdownFrames::Decoding
{
    QMutex mutex;
    QVector<QImage> frames;   // under mutex
    std::atomic<bool> abandoned{false};
};

CountdownFrames::CountdownFrames(const QStringList &paths, const QSize &drawnSize)
    : m_paths(paths)
    , m_drawnSize(drawnSize)
    , m_decoding(std::make_shared<Decoding>())
{
    m_decoding->frames.resize(paths.size());
    const std::shared_ptr<Decoding> decoding = m_decoding;
    QThreadPool::globalInstance()->start([decoding, paths, drawnSize] {
        for (int i = 0; i < paths.size() && !decoding->abandoned.load(); ++i) {
            const QImage picture = decoded(paths.at(i), drawnSize);
            QMutexLocker lock(&decoding->mutex);
            decoding->frames[i] = picture;
        }
    });
}

CountdownFrames::~CountdownFrames()
{
    m_decoding->abandoned.store(true);
}

QImage CountdownFrames::frame(int index) const
{
    if (index < 0 || index >= m_paths.size())
        return QImage();
    {
        QMutexLocker lock(&m_decoding->mutex);
        const QImage ready = m_decoding->frames.at(index);
        if (!ready.isNull())
            return ready;
    }
    return decoded(m_paths.at(index), m_drawnSize);
}

// Scaled once here, not at each paint; a picture stays at its own size when
// there is no size to draw it at.
QImage CountdownFrames::decoded(const QString &path, const QSize &drawnSize)
{
    const QImage picture(path);
    if (picture.isNull() || drawnSize.isEmpty())
        return picture;
    return picture.scaled(drawnSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
