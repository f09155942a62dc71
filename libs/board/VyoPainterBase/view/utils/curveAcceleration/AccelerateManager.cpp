/*
 * Brings up the display's serial session and feeds it. A first bridge or the retry timer leads to
 * start, which checks touch screen, port and display before opening the session; the session's
 * queued statuses come back to onSessionStatusChanged, which keeps m_hasAccelerate, announces its
 * changes and arms the retry timer after a time-out. Pen, area and erase states are passed on only
 * while the session is connected, pen and area only where they differ from the last values handed
 * over.
 */
#include "AccelerateManager.h"

#include "VyoPainterBase/interface/VyoStrokeAccelerate.h"

#include <QDebug>

namespace VyoPainterBase {

namespace {
constexpr int kRetryDelayMs = 3000;
} // namespace

AccelerateManager *AccelerateManager::getInstance()
{
    static AccelerateManager manager;
    return &manager;
}

AccelerateManager::AccelerateManager(AccelerateMachine machine, std::string portName)
    : m_machine(std::move(machine))
    , m_portName(std::move(portName))
{
    // Queued, so a status is handled later from the event loop and never inside the session's own
    // call that emitted it.
    connect(&m_session, &SerialportSessionBase::statusChanged, this, &AccelerateManager::onSessionStatusChanged,
            Qt::QueuedConnection);
    connect(&m_session, &SerialportSessionBase::currentAccelerateIsSupportNewProtocl, this,
            &AccelerateManager::onCurrentAccelerateIsSupportNewProtocl, Qt::QueuedConnection);
    m_retryTimer.setObjectName(QStringLiteral("retryTimer"));
    m_retryTimer.setSingleShot(true);
    m_retryTimer.setInterval(kRetryDelayMs);
    connect(&m_retryTimer, &QTimer::timeout, this, &AccelerateManager::onRetryTimer);
}

AccelerateManager::~AccelerateManager()
{
    // Cut first, so that nothing the session emits while stopping reaches a manager being
    // destroyed.
    disconnect(&m_session, nullptr, this, nullptr);
    m_retryTimer.stop();
    stop();
}

void AccelerateManager::setStrokeAccelerate(VyoStrokeAccelerate *host)
{
    m_host = host;
    m_session.setStrokeAccelerate(host);
}

std::string AccelerateManager::findPort() const
{
    if (!m_machine.comPorts)
        return {};
    for (const ComPortInfo &port : m_machine.comPorts()) {
        // Names must match exactly; the bare name stands in when the machine gave no path, so an
        // empty answer means the port is absent.
        if (port.portName == m_portName)
            return port.devicePath.empty() ? port.portName : port.devicePath;
    }
    return {};
}

void AccelerateManager::addBridge(VyoStrokeAccelerate *host)
{
    // The count can fall back to 0 while the session runs. The next bridge is then first again:
    // its host replaces the old one, and start returns early if m_hasAccelerate is set.
    if (++m_bridges != 1)
        return;
    setStrokeAccelerate(host);
    start();
}

void AccelerateManager::start()
{
    qDebug() << "[serial-port] try to start accelerate session.current accelerate session:" << m_hasAccelerate;
    // An unset function counts as a no, since calling an empty std::function would throw.
    const bool touchScreen = m_machine.hasTouchScreen && m_machine.hasTouchScreen();
    qDebug() << "[serial-port] system DIGITIZER value:" << (touchScreen ? 1 : 0);
    if (!touchScreen || m_hasAccelerate)
        return;
    const std::string path = findPort();
    qDebug() << "[serial-port] contains COM1:" << !path.empty();
    if (path.empty())
        return;
    // With no host, or one already destroyed (the QPointer then reads null), the stricter rule
    // applies. A display that passes hasPainterAccelerate starts whatever this says.
    const bool onlyOn583 = m_host ? m_host->isAcceOnlyOnVyoBoard583() : true;
    if (m_machine.hasPainterAccelerate && m_machine.hasPainterAccelerate()) {
        qDebug() << "[serial-port] is lumetrax 583 board";
        m_session.start(path);
        return;
    }
    qDebug() << "[serial-port] only Accelerate on board 583:" << onlyOn583;
    if (!onlyOn583) {
        qDebug() << "[serial-port] try to Accelerate on board NOT 583";
        m_session.start(path);
    } else if (m_machine.hasLumetraR583 && m_machine.hasLumetraR583()) {
        qDebug() << "[serial-port] is lumetrax 583 board";
        m_session.start(path);
    }
}

void AccelerateManager::stop()
{
    qDebug() << "[serial-port] stop accelerate session.";
    m_session.stop();
    m_hasAccelerate = false;
}

void AccelerateManager::startAccelerate(bool newRenderLine, bool enable, quint16 opsWidth, quint16 opsHeight,
                                        QPoint boardTopLeft, QPoint boardBottomRight, QPoint excludeTopLeft,
                                        QPoint excludeBottomRight, quint8 penWidth, quint8 alpha, quint8 red,
                                        quint8 green, quint8 blue, quint8 penStyle)
{
    Q_UNUSED(newRenderLine)
    if (!m_session.isConnected())
        return;
    qDebug() << "[serial-port] start vyoboard accelerate session:" << enable << " opsWidth:" << opsWidth
             << " opsHeight:" << opsHeight << " bbTL:" << boardTopLeft << " bbBR:" << boardBottomRight
             << " excludeTL:" << excludeTopLeft << " excludeBR:" << excludeBottomRight << " penWidth:" << int(penWidth)
             << " alpha:" << int(alpha) << " red:" << int(red) << " green:" << int(green) << " blue:" << int(blue)
             << " penStyle:" << int(penStyle);
    // Each group is compared with the last values handed over and sent whole when one part
    // changes: a new red alone resends alpha, red, green and blue. The connection check comes
    // before this, so settings offered while disconnected are not recorded as sent.
    if (opsWidth != m_opsWidth || opsHeight != m_opsHeight) {
        m_opsWidth = opsWidth;
        m_opsHeight = opsHeight;
        m_session.setOpsRange(opsWidth, opsHeight);
    }
    if (boardTopLeft != m_boardTopLeft || boardBottomRight != m_boardBottomRight) {
        m_boardTopLeft = boardTopLeft;
        m_boardBottomRight = boardBottomRight;
        m_session.setBoardRange(boardTopLeft, boardBottomRight);
    }
    if (excludeTopLeft != m_excludeTopLeft || excludeBottomRight != m_excludeBottomRight) {
        m_excludeTopLeft = excludeTopLeft;
        m_excludeBottomRight = excludeBottomRight;
        m_session.setExcludeRange(excludeTopLeft, excludeBottomRight);
    }
    if (penWidth != m_penWidth) {
        m_penWidth = penWidth;
        m_session.setPenWidth(penWidth);
    }
    if (alpha != m_alpha || red != m_red || green != m_green || blue != m_blue) {
        m_alpha = alpha;
        m_red = red;
        m_green = green;
        m_blue = blue;
        m_session.setPenColor(alpha, red, green, blue);
    }
    if (penStyle != m_penStyle) {
        m_penStyle = penStyle;
        m_session.setPenStyle(penStyle);
    }
    // Sent on every connected call, changed or not, and after the settings, so the session has the
    // new area and pen before it gets the switch.
    m_session.startAccelerate(enable);
}

void AccelerateManager::notifyMiscStatus(int status)
{
    qDebug() << "[serial-port] erase status:" << status;
    if (m_session.isConnected())
        m_session.setMiscStatus(status);
}

void AccelerateManager::onSessionStatusChanged(int32_t sessionStatus)
{
    qDebug() << "[serial-port] serial port session status:" << sessionStatus;
    // With a limit of 3, the first three time-outs each arm the single-shot timer for 3000 ms and
    // a fourth arms nothing.
    if (sessionStatus == SessionTimedOut && m_retryCount < m_retryLimit) {
        ++m_retryCount;
        m_retryTimer.start();
    } else if (sessionStatus == SessionConnected) {
        m_retryTimer.stop();
    }
    const bool connected = sessionStatus == SessionConnected;
    // Every status but SessionConnected counts as false, so listeners hear only changes: a
    // time-out before any connection emits nothing.
    if (connected == m_hasAccelerate)
        return;
    m_hasAccelerate = connected;
    emit accelerateStatusChanged(connected);
}

void AccelerateManager::onRetryTimer()
{
    qDebug() << "[serial-port] retry open " << QString::fromLocal8Bit(m_portName.c_str()) << "-" << int(m_retryCount);
    // start checks touch screen, port and display afresh, so a retry without the port opens
    // nothing.
    if (!m_hasAccelerate)
        start();
}

void AccelerateManager::onCurrentAccelerateIsSupportNewProtocl(bool isSupport)
{
    // isSupport goes on as the enable flag; this path sends no area or pen.
    m_session.startAccelerate(isSupport);
    qInfo() << "black board send data isSupportNewProtocol" << isSupport;
}

} // namespace VyoPainterBase
