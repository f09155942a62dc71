#include "CAnimationPic.h"

#include "AnimationPicWorker.h"
#include "vyoimage/OpenglImageManager.h"

#include <QThread>

CAnimationPic::CAnimationPic(int sceneId, int channelId, const QString &file, QObject *parent)
    : CFileBase(parent)
    , m_pWorker(new AnimationPicWorker(file))
    , m_pThread(new QThread)
{
    m_iSceneId = sceneId;
    m_iChannelId = channelId;
    m_pWorker->moveToThread(m_pThread);
    connect(this, &CAnimationPic::signalStartAnimation, m_pWorker, &AnimationPicWorker::slotStartAnimation);
    connect(this, &CAnimationPic::signalStopAnimation, m_pWorker, &AnimationPicWorker::stopAnimation);
    connect(m_pThread, &QThread::started, m_pWorker, &AnimationPicWorker::slotStartAnimation);
    connect(m_pThread, &QThread::finished, m_pWorker, &QObject::deleteLater);
    connect(m_pThread, &QThread::finished, m_pThread, &QObject::deleteLater);
}

CAnimationPic::~CAnimationPic()
{
    disconnect(this, nullptr, m_pWorker, nullptr);
    if (!m_pThread->isRunning()) {
        // Never started: no finished signal will clean up.
        delete m_pWorker;
        delete m_pThread;
        return;
    }
    m_pThread->quit();
    m_pThread->wait();
}

bool CAnimationPic::sendSingleImage()
{
    if (!m_pWorker)
        return false;
    bool isNew = false;
    const QImage frame = m_pWorker->takeImage(isNew);
    if (!frame.isNull())
        OpenglImageManager::instance()->sendChannelFrame(m_iSceneId, m_iChannelId, frame, false, isNew, false);
    return true;
}

bool CAnimationPic::getImg(QImage &out)
{
    if (!m_pWorker)
        return false;
    bool isNew = false;
    out = m_pWorker->getImage(isNew);
    return true;
}

QRect CAnimationPic::getImgRect()
{
    if (!m_pWorker)
        return QRect(0, 0, 100, 100);
    return m_pWorker->getImgRect();
}

bool CAnimationPic::startCapture()
{
    if (!m_pThread)
        return false;
    if (m_pThread->isRunning())
        emit signalStartAnimation();
    else
        m_pThread->start(QThread::InheritPriority);
    return false;
}

bool CAnimationPic::stopCapture()
{
    emit signalStopAnimation();
    return true;
}
