/*
 * Hands serialised boards to a writer on a low-priority worker thread, either queued or waited
 * for. The thread and the writer are made together at the first copy and taken down together by
 * stop, after which another copy starts a new pair. The path and the encryption choice travel with
 * each copy, so a new target affects only later ones.
 */
#include "BoardAutoSaveCopy.h"

#include "VyoPainterBase/model/VyoAutoSaveFile.h"

#include <QDir>
#include <QThread>
#include <QtDebug>

#include "platform/BackgroundThread.h"
#include "platform/UserFolders.h"

namespace VyoPainterBase {

BoardAutoSaveCopy::~BoardAutoSaveCopy()
{
    stop();
}

void BoardAutoSaveCopy::setTarget(const QString &folder, const QString &fileName, bool isEncrypt)
{
    m_path = folder;
    if (!QDir().mkpath(folder)) {
        qWarning() << "VyoDataMngr::setAutoSavePath;path:" << folder;
        m_path = UserFolders::dataDir();
        UserFolders::ensure(m_path);
    }
    m_path += QLatin1Char('/') + fileName;
    m_encrypt = isEncrypt;
}

bool BoardAutoSaveCopy::isWriting() const
{
    return m_writer && m_writer->isWriting();
}

void BoardAutoSaveCopy::queue(const QByteArray &body, const QPointer<VyoMix> &mix)
{
    VyoAutoSaveFile *copy = writer();
    // Marked before the hand-over, so that isWriting is true at once and not only when the worker
    // gets to it.
    copy->markWriting();
    emit copy->saveEdbFile(body, m_path, mix, m_encrypt);
}

void BoardAutoSaveCopy::writeNow(const QByteArray &body, const QPointer<VyoMix> &mix)
{
    VyoAutoSaveFile *copy = writer();
    copy->markWriting();
    const QString path = m_path;
    const bool encrypt = m_encrypt;
    // Blocks until the worker has run the call, so it would deadlock if made on the worker thread
    // itself.
    QMetaObject::invokeMethod(
        copy, [copy, body, path, mix, encrypt] { copy->autoSaveEdbFile(body, path, mix, encrypt); },
        Qt::BlockingQueuedConnection);
}

void BoardAutoSaveCopy::stop()
{
    if (!m_thread)
        return;
    // Called directly from this thread, as a queued call would wait behind the very copies it is
    // to stop.
    m_writer->setStatus(true);
    m_thread->quit();
    // The writer is deleted on its own thread as that thread finishes, so the thread object may go
    // only after this wait.
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    m_writer = nullptr;
}

VyoAutoSaveFile *BoardAutoSaveCopy::writer()
{
    if (m_writer)
        return m_writer;
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("BoardAutoSave"));
    m_writer = new VyoAutoSaveFile;
    m_writer->moveToThread(m_thread);
    // The writer is the context object, so the lambda runs on the worker thread and lowers that
    // one.
    QObject::connect(m_thread, &QThread::started, m_writer, [] { BackgroundThread::lowerCurrent(); });
    QObject::connect(m_thread, &QThread::finished, m_writer, &QObject::deleteLater);
    QObject::connect(m_writer, &VyoAutoSaveFile::saveEdbFile, m_writer, &VyoAutoSaveFile::autoSaveEdbFile,
                     Qt::QueuedConnection);
    m_thread->start();
    return m_writer;
}

} // namespace VyoPainterBase
