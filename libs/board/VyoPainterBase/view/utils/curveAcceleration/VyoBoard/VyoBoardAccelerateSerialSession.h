#pragma once

#include "VyoPainterBase/view/utils/curveAcceleration/SerialportSessionBase.h"
#include "VyoPainterBase/view/utils/curveAcceleration/VyoBoard/VyoBoardAcceleratePackageBase.h"

#include <QElapsedTimer>
#include <QPoint>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <list>

namespace VyoPainterBase {

class VyoStrokeAccelerate;

// The maker board's session at 9600 baud 8N1: a heartbeat, resent every ten
// seconds until the board answers (four times at most, then the session
// stops); the host's frame rate once a second while connected, when it
// changed; the settings commands its owner asks for. Received bytes are cut
// into frames on the port thread, resynchronising on the header; the session
// thread handles the board's answers. Owner thread unless said otherwise.
class VyoBoardAccelerateSerialSession : public SerialportSessionBase
{
    Q_OBJECT

public:
    using Clock = std::function<qint64()>;

    explicit VyoBoardAccelerateSerialSession(QObject *parent = nullptr);
    ~VyoBoardAccelerateSerialSession() override;

    void start(const std::string &comPort) override;
    void stop() override;

    void setStrokeAccelerate(VyoStrokeAccelerate *host) { m_strokeAccelerate = host; }
    void sendHeartbeat();
    void startAccelerate(bool on);
    void setOpsRange(unsigned short width, unsigned short height);
    void setBoardRange(const QPoint &topLeft, const QPoint &bottomRight);
    void setExcludeRange(const QPoint &topLeft, const QPoint &bottomRight);
    void setPenWidth(unsigned char width);
    void setPenColor(unsigned char alpha, unsigned char red, unsigned char green, unsigned char blue);
    void setPenStyle(unsigned char style);
    // Sent only when it differs from the last rate sent, across restarts.
    void setFPS(short fps);
    void setMiscStatus(int status);
    void startAcceleateNewAlgorithmSupport(bool enable);

    // The session clock in milliseconds; by default the time since start.
    void setClock(Clock clock) { m_clock = std::move(clock); }
    // The one-second tick: the frame rate, then resends and the give-up.
    void onTimer();

protected:
    void onReadSerialPort(const unsigned char *data, unsigned int count) override;
    void handlePackage(const std::shared_ptr<PackageBase> &package) override;

private:
    struct PendingCmd
    {
        std::shared_ptr<VyoBoardAcceleratePackageBase> package;
        qint64 lastSendTimeMS = 0;
        qint64 nextRetryTime = 0;
        uint8_t retryTimes = 0;
    };

    qint64 now() const;
    void send(VyoBoardAcceleratePackageBase &package, bool information = false);
    // Port thread: one frame at the ring's front, if whole; false to wait.
    bool takeFrame();
    // Session thread.
    void handleMsg(const std::shared_ptr<VyoBoardAcceleratePackageBase> &package);
    void handleResponse(const std::shared_ptr<VyoBoardAcceleratePackageBase> &package);

    // Commands awaiting an answer (only ever the heartbeat): the owner
    // thread and the session thread both use it, under m_pendingMutex.
    std::list<PendingCmd> m_pendingCmds;
    std::mutex m_pendingMutex;
    QTimer m_timer;
    QElapsedTimer m_elapsedTimer;
    Clock m_clock;
    QPointer<VyoStrokeAccelerate> m_strokeAccelerate;
    int16_t m_lastFps = -1;
    // Port thread: headers announcing frames past the frame buffer, and the
    // frames taken whole (good or garbled), whose count the stop logs.
    RepeatedLogLine m_dropLine;
    RepeatedLogLine m_frameLine;
};

} // namespace VyoPainterBase
