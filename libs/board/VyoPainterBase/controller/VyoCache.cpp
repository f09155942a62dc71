#include "VyoCache.h"

#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/controller/VyoCacheData.h"
#include "VyoPainterBase/controller/VyoCacheOriginData.h"
#include "VyoPainterBase/controller/VyoCacheQueue.h"

#include <QCoreApplication>
#include <QThread>

namespace VyoPainterBase {

namespace {

// How often the teardown lets a blocked hand-over through while it waits.
const int kTeardownSliceMs = 5;

QThread *startedThread(const char *name)
{
    auto *thread = new QThread;
    thread->setObjectName(QLatin1String(name));
    thread->start();
    return thread;
}

} // namespace

VyoCache::VyoCache()
{
    qRegisterMetaType<std::shared_ptr<CommandBase>>("std::shared_ptr<VyoPainterBase::CommandBase>");
    qRegisterMetaType<QList<std::shared_ptr<CommandBase>>>(
        "QList<std::shared_ptr<VyoPainterBase::CommandBase> >");

    m_origin = new VyoCacheOriginData;
    m_originThread = startedThread("VyoCacheOrigin");
    m_origin->moveToThread(m_originThread);

    m_queue = new VyoCacheQueue(m_origin);
    m_queueThread = startedThread("VyoCacheQueue");
    m_queue->moveToThread(m_queueThread);
    QMetaObject::invokeMethod(m_queue, "handleCommands", Qt::QueuedConnection);

    m_data = new VyoCacheData(m_queue);
    m_dataThread = startedThread("VyoCacheData");
    m_data->moveToThread(m_dataThread);
    QMetaObject::invokeMethod(m_data, "handleCommands", Qt::QueuedConnection);

    // The data thread waits at each hand-over until this thread has taken
    // it, so it runs at most one batch ahead.
    connect(m_data, &VyoCacheData::processEntryClassroom, this, &VyoCache::processEntryClassroom,
            Qt::BlockingQueuedConnection);
    connect(m_data, &VyoCacheData::sigCacheDataRemoteCommand, this, &VyoCache::sigRemoteCommand,
            Qt::BlockingQueuedConnection);
}

VyoCache::~VyoCache()
{
    // Nothing more reaches the controller. The loops end at their next step;
    // a hand-over already blocked on this thread is let through while the
    // data thread ends, so neither waits for the other.
    disconnect(this, nullptr, nullptr, nullptr);
    if (m_queue)
        m_queue->stop();
    if (m_data)
        m_data->stop();
    if (m_queueThread) {
        m_queueThread->quit();
        m_queueThread->wait();
    }
    if (m_dataThread) {
        m_dataThread->quit();
        while (!m_dataThread->wait(kTeardownSliceMs))
            QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    }
    if (m_originThread) {
        m_originThread->quit();
        m_originThread->wait();
    }
    delete m_data.data();
    delete m_queue.data();
    delete m_origin.data();
    delete m_dataThread.data();
    delete m_queueThread.data();
    delete m_originThread.data();
}

void VyoCache::addRemoteCmd2Cache(QString path, QByteArrayList ba, bool isRealTimeData, double width, double height,
                                  qulonglong uid, uchar groupId, uchar deviceCode)
{
    if (m_origin)
        emit m_origin->sigAddCmdListData(path, ba, isRealTimeData, width, height, uid, groupId, deviceCode);
}

void VyoCache::addLocalCommand(const std::shared_ptr<CommandBase> &command)
{
    if (!m_origin || !command)
        return;
    // What was queued before a clear goes at once, not when the origin
    // thread gets to it.
    if (command->getCommandType() == CommandTypeClearAll)
        m_origin->appendCommand(command);
    emit m_origin->addLocalCmd(command);
}

void VyoCache::clearCache()
{
    if (m_origin)
        m_origin->dropPendingCommands();
    if (m_data)
        m_data->markClear();
}

void VyoCache::enterCatchUpMode()
{
    if (m_queue)
        m_queue->enterCatchUpMode();
}

void VyoCache::setProgressReporting(bool on)
{
    if (m_data)
        m_data->setProgressReporting(on);
}

bool VyoCache::isLiveMode() const
{
    return !m_queue || m_queue->isLiveMode();
}

} // namespace VyoPainterBase
