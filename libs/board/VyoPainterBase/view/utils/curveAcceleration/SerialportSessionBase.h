#pragma once

#include "VyoPainterBase/view/utils/curveAcceleration/CCycleBuffer.h"
#include "VyoPainterBase/view/utils/curveAcceleration/PackageBase.h"
#include "VyoPainterBase/view/utils/curveAcceleration/Serialport.h"

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace VyoPainterBase {

// Where a board session stands; the value of statusChanged.
enum SessionStatus : int32_t {
    SessionStopped = 0,
    SessionStarted = 1,
    SessionTimedOut = 2,
    SessionConnected = 3,
    SessionPortError = 4,
};

// A board's serial session: its port, the ring the received bytes gather in,
// one frame's buffer, and the session thread that handles received packets.
// start, stop and the sessions' timers belong to the owning thread; the port
// thread frames received bytes (onReadSerialPort) and reports errors; the
// session thread runs doHandlePackage. The packet lock may be held while the
// port's queue lock is taken, never the reverse. Statuses may be sent from
// any of the three threads: receivers connect queued.
class SerialportSessionBase : public QObject
{
    Q_OBJECT

public:
    // The largest frame either protocol admits; longer ones are dropped
    // before any copy.
    static constexpr int kFrameBufferSize = 100;

    explicit SerialportSessionBase(QObject *parent = nullptr);
    // Stops the port and joins the session thread before the members go.
    ~SerialportSessionBase() override;

    virtual void start(const std::string &comPort);
    virtual void stop();

    int status() const { return m_sessionStatus; }
    bool isConnected() const { return m_sessionStatus == SessionConnected; }

signals:
    void statusChanged(int32_t sessionStatus);
    void currentAccelerateIsSupportNewProtocl(bool isSupport);

protected:
    // Port thread.
    virtual void onReadSerialPort(const unsigned char *data, unsigned int len);
    virtual void onSerialPortError(int code);
    virtual void onLog(const std::string &text);
    // The session thread's body: handles the received packets in order
    // until the port stops, when those still queued are dropped.
    virtual void doHandlePackage();
    // Session thread, holding the packet lock: one received packet.
    virtual void handlePackage(const std::shared_ptr<PackageBase> &package) = 0;

    // Puts the derived session's own callbacks into the port.
    void installCallbacks();
    void startSessionThread();
    void stopSessionThread();
    void setStatus(int32_t status);
    // Port thread: drops bytes one at a time until the ring starts with a
    // header the examiner accepts or holds too few bytes to tell, logging
    // the run. Answers the examiner's result; length gets the bytes held.
    int findHeader(PackageBase &header, int *length);
    // Port thread: hands a received packet to the session thread.
    void enqueuePackage(std::shared_ptr<PackageBase> package);

    std::shared_ptr<Serialport::ReadCallback> m_readCallback;
    std::shared_ptr<Serialport::ErrorCallback> m_errorCallback;
    std::shared_ptr<Serialport::LogCallback> m_logCallback;
    Serialport m_port;
    std::atomic<int32_t> m_sessionStatus{SessionStopped};
    CCycleBuffer m_rxBuffer{0};
    // Port thread: header searches that skipped bytes, frames that failed
    // their check.
    RepeatedLogLine m_skipLine;
    RepeatedLogLine m_badFrameLine;
    uint8_t m_frameBuffer[kFrameBufferSize] = {};
    std::mutex m_packetMutex;
    std::condition_variable m_packetCondition;
    std::thread m_sessionThread;
    std::deque<std::shared_ptr<PackageBase>> m_packageQueue;   // under m_packetMutex
};

} // namespace VyoPainterBase
