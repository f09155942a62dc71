#include "AnimationPicWorker.h"

#include <QDebug>
#include <QMovie>
#include <QMutexLocker>

AnimationPicWorker::AnimationPicWorker(const QString &file, QObject *parent)
    : QObject(parent)
    , m_strFile(file)
{
}

AnimationPicWorker::~AnimationPicWorker()
{
    if (!m_pMovie)
        return;
    // The movie must not call back into a half-destroyed worker.
    m_pMovie->disconnect(this);
    m_pMovie->stop();
    delete m_pMovie;
}

void AnimationPicWorker::slotStartAnimation()
{
    if (!m_pMovie) {
        m_pMovie = new QMovie(this);
        connect(m_pMovie, &QMovie::finished, this, &AnimationPicWorker::restart);
        connect(m_pMovie, &QMovie::frameChanged, this, &AnimationPicWorker::captureFrame);
        m_pMovie->setFileName(m_strFile);
    }
    if (!m_pMovie->isValid()) {
        qWarning() << "the movie is invalid : " << m_strFile;
        return;
    }
    if (m_pMovie->state() != QMovie::Running)
        m_pMovie->start();
}

void AnimationPicWorker::stopAnimation()
{
    if (m_pMovie)
        m_pMovie->stop();
}

void AnimationPicWorker::captureFrame()
{
    QMutexLocker lock(&m_mutex);
    if (!m_pMovie->isValid())
        return;
    m_imgCurrent = m_pMovie->currentImage();
    m_bTaken = false;
}

void AnimationPicWorker::restart()
{
    // Plays endlessly even when the file asks for a limited number of loops.
    if (m_pMovie->frameCount() > 1)
        m_pMovie->start();
}

QImage AnimationPicWorker::getImage(bool &isNew)
{
    QMutexLocker lock(&m_mutex);
    isNew = !m_bTaken;
    return m_imgCurrent;
}

QImage AnimationPicWorker::takeImage(bool &isNew)
{
    QMutexLocker lock(&m_mutex);
    isNew = !m_bTaken;
    m_bTaken = true;
    return m_imgCurrent;
}

QRect AnimationPicWorker::getImgRect()
{
    QMutexLocker lock(&m_mutex);
    if (m_imgCurrent.isNull())
        return QRect(0, 0, 100, 100);
    return m_imgCurrent.rect();
}

void AnimationPicWorker::setTaken(bool taken)
{
    QMutexLocker lock(&m_mutex);
    m_bTaken = taken;
}
