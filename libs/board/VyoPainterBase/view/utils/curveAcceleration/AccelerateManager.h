#pragma once

#include "VyoPainterBase/view/utils/curveAcceleration/AccelerateMachine.h"
#include "VyoPainterBase/view/utils/curveAcceleration/VyoBoard/VyoBoardAccelerateSerialSession.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>

#include <string>

namespace VyoPainterBase {

class VyoStrokeAccelerate;

// The erase state the maker's board is told.
enum miscStatus : int {
    MiscErasing = 1,
    MiscNotErasing = 2,
    MiscCleared = 3,
};

// The process's one link to the maker's interactive display: decides whether
// strokes may be accelerated here (a touch screen, the configured serial port
// present, a qualifying display), runs the board's serial session on that
// port, tries again three times at most after a time-out, hands the display
// the drawing area and the pen (only what changed) and the erase state.
// GUI thread; the session's statuses arrive queued.
class AccelerateManager : public QObject
{
    Q_OBJECT

public:
    // The process-wide manager, made on the first call.
    static AccelerateManager *getInstance();

    // For a manager of one's own, as tests make; portName is the serial
    // port's name as the machine lists it.
    explicit AccelerateManager(AccelerateMachine machine = AccelerateMachine::system(),
                               std::string portName = "COM1");
    ~AccelerateManager() override;

    void setStrokeAccelerate(VyoStrokeAccelerate *host);
    void start();
    void stop();
    // newRenderLine is taken and has no effect.
    void startAccelerate(bool newRenderLine, bool enable, quint16 opsWidth, quint16 opsHeight, QPoint boardTopLeft,
                         QPoint boardBottomRight, QPoint excludeTopLeft, QPoint excludeBottomRight, quint8 penWidth,
                         quint8 alpha, quint8 red, quint8 green, quint8 blue, quint8 penStyle);
    void notifyMiscStatus(int status);
    // Boards' bridges come and go: the first one alive hands over its host
    // and starts the session, which keeps running when the last one goes.
    void addBridge(VyoStrokeAccelerate *host);
    void removeBridge() { --m_bridges; }

    bool hasAccelerate() const { return m_hasAccelerate; }
    VyoBoardAccelerateSerialSession &session() { return m_session; }

signals:
    void accelerateStatusChanged(bool hasAccelerate);

public slots:
    void onSessionStatusChanged(int32_t sessionStatus);
    void onCurrentAccelerateIsSupportNewProtocl(bool isSupport);
    void onRetryTimer();

private:
    // The configured port's path when it is present.
    std::string findPort() const;

    AccelerateMachine m_machine;
    QPointer<VyoStrokeAccelerate> m_host;
    VyoBoardAccelerateSerialSession m_session;
    std::string m_portName;
    bool m_hasAccelerate = false;
    quint8 m_retryLimit = 3;
    quint8 m_retryCount = 0;
    QTimer m_retryTimer{this};
    quint16 m_opsWidth = 0;
    quint16 m_opsHeight = 0;
    QPoint m_boardTopLeft{-1, -1};
    QPoint m_boardBottomRight{-1, -1};
    QPoint m_excludeTopLeft{-1, -1};
    QPoint m_excludeBottomRight{-1, -1};
    quint8 m_penWidth = 0;
    quint8 m_alpha = 0;
    quint8 m_red = 0;
    quint8 m_green = 0;
    quint8 m_blue = 0;
    quint8 m_penStyle = 0;
    int m_bridges = 0;
};

} // namespace VyoPainterBase
