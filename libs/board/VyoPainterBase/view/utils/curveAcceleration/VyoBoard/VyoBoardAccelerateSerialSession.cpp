/*
 * Runs the conversation with the board over three threads. The owner thread sends commands and,
 * from a one-second timer, the frame rate and heartbeat resends. The port thread gathers received
 * bytes in a ring buffer, cuts frames from it and queues the decoded packages; the session thread
 * takes them from the queue and updates the status and the list of unanswered commands. That list
 * is shared and guarded by m_pendingMutex. A heartbeat answer moves the session from started to
 * connected, which lets frame rates flow, and ends the resends.
 */
#include "VyoBoardAccelerateSerialSession.h"

#include "VyoPainterBase/interface/VyoStrokeAccelerate.h"
#include "VyoPainterBase/view/utils/curveAcceleration/VyoBoard/VyoBoardAccelerate.h"
#include "VyoPainterBase/view/utils/curveAcceleration/VyoBoard/VyoBoardBBRange.h"
#include "VyoPainterBase/view/utils/curveAcceleration/VyoBoard/VyoBoardExcludeRange.h"
#include "VyoPainterBase/view/utils/curveAcceleration/VyoBoard/VyoBoardFPS.h"
#include "VyoPainterBase/view/utils/curveAcceleration/VyoBoard/VyoBoardHeartbeat.h"
#include "VyoPainterBase/view/utils/curveAcceleration/VyoBoard/VyoBoardMiscStatus.h"
#include "VyoPainterBase/view/utils/curveAcceleration/VyoBoard/VyoBoardOpsRange.h"
#include "VyoPainterBase/view/utils/curveAcceleration/VyoBoard/VyoBoardPenColor.h"
#include "VyoPainterBase/view/utils/curveAcceleration/VyoBoard/VyoBoardPenStyle.h"
#include "VyoPainterBase/view/utils/curveAcceleration/VyoBoard/VyoBoardPenWidth.h"
#include "VyoPainterBase/view/utils/curveAcceleration/VyoBoard/VyoboardAccelerateNewProtocl.h"

#include <QDebug>

namespace VyoPainterBase {

namespace {
constexpr int kTickMs = 1000;
constexpr qint64 kRetryMs = 10000;
// A heartbeat still unanswered once the port has failed waits longer.
constexpr qint64 kRetryAfterErrorMs = 60000;
// The count is compared with >, so resends go out at counts 0, 1, 2 and 3, four in all, before the
// session gives up.
constexpr int kMaxRetries = 3;
} // namespace

VyoBoardAccelerateSerialSession::VyoBoardAccelerateSerialSession(QObject *parent)
    : SerialportSessionBase(parent)
{
    m_timer.setInterval(kTickMs);
    connect(&m_timer, &QTimer::timeout, this, &VyoBoardAccelerateSerialSession::onTimer);
}

VyoBoardAccelerateSerialSession::~VyoBoardAccelerateSerialSession()
{
    // The threads call into this class: they end before it goes.
    m_port.stop();
    stopSessionThread();
}

qint64 VyoBoardAccelerateSerialSession::now() const
{
    // A clock given through setClock() replaces the elapsed timer, so retry times can be driven
    // without waiting.
    return m_clock ? m_clock() : m_elapsedTimer.elapsed();
}

void VyoBoardAccelerateSerialSession::start(const std::string &comPort)
{
    m_skipLine.reset();
    m_badFrameLine.reset();
    m_dropLine.reset();
    m_frameLine.reset();
    // If the port does not start, no timer, thread or heartbeat is started either.
    if (!m_port.start(comPort.c_str(), 9600, 8, 0, false, 0))
        return;
    m_timer.start();
    // Restarted before the heartbeat goes out, because sendHeartbeat() computes its retry time
    // from this clock.
    m_elapsedTimer.restart();
    startSessionThread();
    sendHeartbeat();
}

void VyoBoardAccelerateSerialSession::stop()
{
    // Port and session threads are ended first, so the counts logged below are final and no late
    // answer touches the pending list while it is cleared.
    m_port.stop();
    stopSessionThread();
    m_timer.stop();
    // The lines logged as they came are a sample: the counts are whole.
    qDebug().noquote().nospace() << "[serial-port] session stopped. frames taken:" << m_frameLine.count()
                                 << " failed their check:" << m_badFrameLine.count()
                                 << " headers dropped:" << m_dropLine.count()
                                 << " header searches that skipped bytes:" << m_skipLine.count();
    {
        std::lock_guard<std::mutex> lock(m_pendingMutex);
        // A heartbeat left here would keep the next start() from tracking its own, since
        // sendHeartbeat() adds one only to an empty list.
        m_pendingCmds.clear();
    }
    setStatus(SessionStopped);
}

void VyoBoardAccelerateSerialSession::send(VyoBoardAcceleratePackageBase &package, bool information)
{
    if (information)
        qInfo().noquote().nospace() << "[serial-port] send cmd:" << package.cmd();
    else
        qDebug().noquote().nospace() << "[serial-port] send cmd:" << package.cmd();
    uint8_t *frame = nullptr;
    int length = 0;
    package.pack(&frame, &length);
    m_port.send(frame, length);
}

void VyoBoardAccelerateSerialSession::sendHeartbeat()
{
    auto heartbeat = std::make_shared<VyoBoardHeartbeat>();
    send(*heartbeat);
    // Locked only after sending, so the port is not used here while the session thread may be
    // waiting for the list.
    std::lock_guard<std::mutex> lock(m_pendingMutex);
    // A heartbeat already waiting keeps its retry count and schedule; another call sends one more
    // frame but adds no second entry.
    if (!m_pendingCmds.empty())
        return;
    const qint64 sent = now();
    // Sent at 0 ms, it is first due again at 10000 ms.
    m_pendingCmds.push_back(PendingCmd{heartbeat, sent, sent + kRetryMs, 0});
}

// Like the setters below, this builds its package on the stack and sends it once. It is not put in
// m_pendingCmds, so a missing answer causes no resend.
void VyoBoardAccelerateSerialSession::startAccelerate(bool on)
{
    VyoBoardAccelerate package;
    package.setAccelerate(on);
    send(package, true);
}

void VyoBoardAccelerateSerialSession::setOpsRange(unsigned short width, unsigned short height)
{
    VyoBoardOpsRange package;
    package.setRange(width, height);
    send(package);
}

void VyoBoardAccelerateSerialSession::setBoardRange(const QPoint &topLeft, const QPoint &bottomRight)
{
    VyoBoardBBRange package;
    package.setRange(topLeft, bottomRight);
    send(package);
}

void VyoBoardAccelerateSerialSession::setExcludeRange(const QPoint &topLeft, const QPoint &bottomRight)
{
    VyoBoardExcludeRange package;
    package.setRange(topLeft, bottomRight);
    send(package);
}

void VyoBoardAccelerateSerialSession::setPenWidth(unsigned char width)
{
    VyoBoardPenWidth package;
    package.setPenWidth(width);
    send(package);
}

void VyoBoardAccelerateSerialSession::setPenColor(unsigned char alpha, unsigned char red, unsigned char green,
                                                  unsigned char blue)
{
    VyoBoardPenColor package;
    package.setPenColor(alpha, red, green, blue);
    send(package);
}

void VyoBoardAccelerateSerialSession::setPenStyle(unsigned char style)
{
    VyoBoardPenStyle package;
    package.setPenStyle(style);
    send(package);
}

void VyoBoardAccelerateSerialSession::setFPS(short fps)
{
    // m_lastFps starts at -1, so the first ordinary rate differs from it and is sent.
    if (fps == m_lastFps)
        return;
    m_lastFps = fps;
    VyoBoardFPS package;
    package.setFps(fps);
    send(package);
}

void VyoBoardAccelerateSerialSession::setMiscStatus(int status)
{
    VyoBoardMiscStatus package;
    package.setMiscStatus(status);
    send(package);
}

// The board's answer does not come back here: handleMsg() reports it through
// currentAccelerateIsSupportNewProtocl.
void VyoBoardAccelerateSerialSession::startAcceleateNewAlgorithmSupport(bool enable)
{
    VyoboardAccelerateNewProtocl package;
    package.setNewAlgorithm(enable);
    send(package);
}

void VyoBoardAccelerateSerialSession::onTimer()
{
    // The host is a QPointer, so frame rates simply cease once it is deleted.
    if (m_strokeAccelerate && status() == SessionConnected) {
        const int fps = m_strokeAccelerate->getFPS();
        qDebug().noquote().nospace() << "[serial-port] send fps:" << fps;
        setFPS(short(fps));
    }
    // Zero means that nothing was given up; the command numbers start at 1.
    uint16_t gaveUp = 0;
    {
        std::lock_guard<std::mutex> lock(m_pendingMutex);
        const qint64 time = now();
        for (PendingCmd &pending : m_pendingCmds) {
            const uint16_t cmd = pending.package->cmd();
            // Tested before the retry time, so giving up needs no further wait: with resends at
            // about 10, 20, 30 and 40 seconds, the tick after the fourth stops the session.
            if (pending.retryTimes > kMaxRetries) {
                gaveUp = cmd;
                break;
            }
            if (time < pending.nextRetryTime)
                continue;
            qDebug().noquote().nospace() << "[serial-port] retry cmd:" << cmd << " current retry times:" << int(pending.retryTimes);
            uint8_t *frame = nullptr;
            int length = 0;
            pending.package->pack(&frame, &length);
            m_port.send(frame, length);
            ++pending.retryTimes;
            pending.lastSendTimeMS = time;
            // The status stays SessionStarted while the first answer is awaited, and the resend is
            // then due in 10 seconds; in any other status it is due in 60.
            const bool waitLonger = cmd == VyoBoardCmdHeartbeat && status() != SessionStarted;
            pending.nextRetryTime = time + (waitLonger ? kRetryAfterErrorMs : kRetryMs);
            qDebug().noquote().nospace() << "[serial-port] next retry time:" << pending.nextRetryTime
                               << " lastSendTimeMS:" << pending.lastSendTimeMS;
        }
    }
    if (gaveUp == 0)
        return;
    qDebug().noquote().nospace() << "[serial-port] cmd:" << gaveUp << " reached max retry times,stop session";
    // Called after the lock is released and the loop left: stop() locks the same non-recursive
    // mutex and clears the list being walked.
    stop();
}

void VyoBoardAccelerateSerialSession::onReadSerialPort(const unsigned char *data, unsigned int count)
{
    // The ring takes an int length, so the unsigned count is capped at the largest int.
    m_rxBuffer.write(reinterpret_cast<const char *>(data), int(std::min<unsigned int>(count, 0x7fffffff)));
    if (m_rxBuffer.getLength() < VyoBoardAcceleratePackageBase::kHeaderBytes)
        return;
    // takeFrame() returns true only after removing at least one byte, so the loop ends when the
    // ring is empty or more bytes are needed.
    while (m_rxBuffer.getLength() > 0 && takeFrame()) {
    }
}

bool VyoBoardAccelerateSerialSession::takeFrame()
{
    VyoBoardAcceleratePackageBase header;
    int length = 0;
    if (findHeader(header, &length) != PackageValid)
        return false;
    const int frameLength = header.frameLength();
    // A header may announce a frame longer than the frame buffer: that is no
    // frame of this board, so its first byte goes and the search goes on.
    if (frameLength > kFrameBufferSize) {
        if (m_dropLine.next())
            qDebug().noquote().nospace() << "[serial-port] drop header of a " << frameLength << " bytes frame.";
        char scratch;
        m_rxBuffer.read(&scratch, 1);
        return true;
    }
    // The header is still in the ring, so the frame is looked at again from its start when more
    // bytes arrive. A one-byte payload, for example, needs 10 bytes.
    if (length < frameLength)
        return false;
    std::shared_ptr<VyoBoardAcceleratePackageBase> package = VyoBoardAcceleratePackageBase::createPackage(header.cmd());
    // For an unknown command only the 7 header bytes are removed; the next header search has to
    // skip its payload, check byte and tail.
    if (!package) {
        char headerBytes[VyoBoardAcceleratePackageBase::kHeaderBytes];
        m_rxBuffer.read(headerBytes, int(sizeof headerBytes));
        return true;
    }
    // The whole frame leaves the ring before it is checked, so a garbled one is dropped as a unit
    // and its bytes are not searched for another header.
    const int taken = m_rxBuffer.read(reinterpret_cast<char *>(m_frameBuffer), frameLength);
    if (m_frameLine.next())
        qDebug().noquote().nospace() << "[serial-port] consume " << taken << " bytes (frame " << m_frameLine.count()
                                     << ").";
    // A frame whose check byte or tail is wrong was garbled on the line.
    int check = header.checkFrame(m_frameBuffer, taken);
    if (check == PackageValid) {
        // The new-protocol answer has a decoding step of its own, run before the common unpack(),
        // whose result decides whether the package is kept.
        if (auto *query = dynamic_cast<VyoboardAccelerateNewProtocl *>(package.get()))
            query->unpackFrame(m_frameBuffer, uint32_t(taken));
        check = package->unpack(m_frameBuffer, uint16_t(taken));
    }
    if (check != PackageValid) {
        if (m_badFrameLine.next())
            qDebug().noquote().nospace() << "[serial-port] received package that parse error:" << check;
        return true;
    }
    // Hands the package from the port thread to the session thread, where handlePackage() receives
    // it.
    enqueuePackage(std::move(package));
    return true;
}

void VyoBoardAccelerateSerialSession::handlePackage(const std::shared_ptr<PackageBase> &package)
{
    // The cast gives null for a package of another family, and handleMsg() ignores null.
    handleMsg(std::dynamic_pointer_cast<VyoBoardAcceleratePackageBase>(package));
}

void VyoBoardAccelerateSerialSession::handleMsg(const std::shared_ptr<VyoBoardAcceleratePackageBase> &package)
{
    if (!package)
        return;
    qDebug().noquote().nospace() << "[serial-port] received response cmd:" << package->cmd();
    // Only a started session becomes connected, so a late heartbeat answer does not revive one in
    // another state.
    if (status() == SessionStarted && package->cmd() == VyoBoardCmdHeartbeat)
        setStatus(SessionConnected);
    if (package->cmd() == VyoBoardCmdNewProtocol) {
        // A default-built command serves as the pattern to match. The signal is emitted on the
        // session thread, so an automatic connection to a receiver living in another thread is
        // queued.
        emit currentAccelerateIsSupportNewProtocl(VyoboardAccelerateNewProtocl().isResponseOf(package));
        return;
    }
    handleResponse(package);
}

void VyoBoardAccelerateSerialSession::handleResponse(const std::shared_ptr<VyoBoardAcceleratePackageBase> &package)
{
    std::lock_guard<std::mutex> lock(m_pendingMutex);
    for (auto it = m_pendingCmds.begin(); it != m_pendingCmds.end(); ++it) {
        if (!it->package->isResponseOf(package))
            continue;
        // Erasing invalidates the iterator; the return below leaves the loop before it is used
        // again.
        if (package->cmd() == VyoBoardCmdHeartbeat)
            m_pendingCmds.erase(it);
        return;
    }
}

} // namespace VyoPainterBase
