/*
 * Keeps a virtual-camera format record open while some process holds the camera file, with that
 * process's name in it. Each refresh() scans for holders and creates, rewrites or closes the
 * record to match; the destructor closes one still open.
 */
#include "ConsumerRecordKeeper.h"

#include "studiodesk/sceneshow/virtualcam/VirtualCamFormat.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamQueue.h"

#include <QDebug>

#include <algorithm>

ConsumerRecordKeeper::ConsumerRecordKeeper(const QString &cameraFile, const QString &procRoot)
    : m_file(cameraFile)
    , m_scan(procRoot)
{
}

ConsumerRecordKeeper::~ConsumerRecordKeeper()
{
    remove();
}

void ConsumerRecordKeeper::remove()
{
    if (!m_record)
        return;
    closeVirtualCamFormat(m_record);
    m_record = nullptr;
    m_pid = 0;
    m_name.clear();
    qInfo().noquote() << "[ConsumerRecordKeeper] no program uses" << m_file;
}

void ConsumerRecordKeeper::refresh()
{
    const QVector<ProcessScan::Process> holders = m_scan.holdersOf(m_file);
    if (holders.isEmpty()) {
        remove();
        return;
    }
    // Stays with the program already recorded while it holds the file, so a second one does not
    // make the record change back and forth.
    const auto kept = std::find_if(holders.cbegin(), holders.cend(),
                                   [this](const ProcessScan::Process &holder) { return holder.pid == m_pid; });
    const ProcessScan::Process &chosen = kept != holders.cend() ? *kept : holders.first();
    if (m_record && chosen.pid == m_pid && chosen.name == m_name)
        return;
    if (!m_record)
        m_record = createVirtualCamFormat();
    // m_pid and m_name stay as they were, and the next refresh() tries again.
    if (!m_record)
        return;
    writeVirtualCamFormat(m_record, VirtualCamQueueLayout::Nv12, chosen.name.toUtf8().constData());
    m_pid = chosen.pid;
    m_name = chosen.name;
    qInfo().noquote() << "[ConsumerRecordKeeper]" << virtualCamEscapedName(m_name)
                      << QStringLiteral("(pid %1) uses").arg(m_pid) << m_file;
}
