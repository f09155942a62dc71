#include "VyoAirPlayer.h"

#include "AirPlayerWorker.h"
#include "AudioPlayer.h"
#include "MirroringAudio.h"

#include <QThread>
#include <QtDebug>

VyoAirPlayer::VyoAirPlayer(VyoAirPlayerInitParams params, QObject *parent)
    : QObject(parent), m_thread(new QThread), m_worker(new AirPlayerWorker(params))
{
    qRegisterMetaType<VyoAirPlayerSenderConnectionInfo>("VyoAirPlayerSenderConnectionInfo");
    qRegisterMetaType<_VyoCameraError>("_VyoCameraError");
    m_thread->setObjectName(QStringLiteral("VyoAirPlayer"));
    m_worker->moveToThread(m_thread);
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    // The receiver's events leave from its own thread.
    connect(m_worker, &AirPlayerWorker::serverStarted, this, &VyoAirPlayer::serverStarted, Qt::DirectConnection);
    connect(m_worker, &AirPlayerWorker::netAdaperInfoNotify, this, &VyoAirPlayer::netAdaperInfoNotify,
            Qt::DirectConnection);
    connect(m_worker, &AirPlayerWorker::connectionAddedNotify, this, &VyoAirPlayer::connectionAddedNotify,
            Qt::DirectConnection);
    connect(m_worker, &AirPlayerWorker::started, this, &VyoAirPlayer::started, Qt::DirectConnection);
    connect(m_worker, &AirPlayerWorker::imageReady, this, &VyoAirPlayer::imageReady, Qt::DirectConnection);
    connect(m_worker, &AirPlayerWorker::connectionRemovedNotify, this, &VyoAirPlayer::connectionRemovedNotify,
            Qt::DirectConnection);
    connect(m_worker, &AirPlayerWorker::error, this, &VyoAirPlayer::error, Qt::DirectConnection);
    connect(m_worker, &AirPlayerWorker::soundReady, this, &VyoAirPlayer::writePcm, Qt::QueuedConnection);
    connect(this, &VyoAirPlayer::sigSetCodeNum, m_worker, &AirPlayerWorker::setCode, Qt::QueuedConnection);
    m_thread->start();
}

VyoAirPlayer::~VyoAirPlayer()
{
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
}

void VyoAirPlayer::initialize()
{
    QMetaObject::invokeMethod(m_worker, &AirPlayerWorker::start, Qt::QueuedConnection);
}

void VyoAirPlayer::changeOutput(VyoAirPlayerOutputParams params)
{
    AirPlayerWorker *worker = m_worker;
    QMetaObject::invokeMethod(worker, [worker, params] { worker->setOutput(params); }, Qt::QueuedConnection);
}

void VyoAirPlayer::requestScreenProjection(const QString &sessionId)
{
    AirPlayerWorker *worker = m_worker;
    QMetaObject::invokeMethod(worker, [worker, sessionId] { worker->requestProjection(sessionId); },
                              Qt::QueuedConnection);
}

void VyoAirPlayer::stopListening()
{
    QMetaObject::invokeMethod(m_worker, &AirPlayerWorker::stopListening, Qt::QueuedConnection);
}

// On the owner's thread, where audio players are created and deleted.
void VyoAirPlayer::writePcm(const QByteArray &pcm, int channels, int bitsPerSample, int sampleRate)
{
    AudioPlayer *player = mirroringAudioPlayer();
    if (!player)
        return;
    player->setPcmFormat(quint8(channels), quint8(bitsPerSample), sampleRate);
    player->writePcm(pcm.constData(), pcm.size() / (channels * bitsPerSample / 8));
}
