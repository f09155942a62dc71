#include "SerialportSession.h"

#include "VyoPainterBase/view/utils/curveAcceleration/KtcBoard/AccelerateCmdOnOff.h"
#include "VyoPainterBase/view/utils/curveAcceleration/KtcBoard/AccelerateCmdOnOffRes.h"

#include <QDebug>

#include <algorithm>

namespace VyoPainterBase {

namespace {
constexpr int kAnswerTimeoutMs = 10000;
} // namespace

SerialportSession::SerialportSession(QObject *parent)
    : SerialportSessionBase(parent)
{
    m_timeoutTimer.setSingleShot(true);
    m_timeoutTimer.setInterval(kAnswerTimeoutMs);
    connect(&m_timeoutTimer, &QTimer::timeout, this, &SerialportSession::onTimedoutTimer);
}

SerialportSession::~SerialportSession()
{
    m_port.stop();
    stopSessionThread();
}

void SerialportSession::start(const std::string &comPort)
{
    if (!m_port.start(comPort.c_str(), 38400, 8, 0, false, 0))
        return;
    startSessionThread();
    AccelerateCmdOnOff command;
    command.setOnOff(1);
    uint8_t *frame = nullptr;
    int length = 0;
    command.pack(&frame, &length);
    m_port.send(frame, length);
    m_timeoutTimer.start();
}

void SerialportSession::stop()
{
    SerialportSessionBase::stop();
    m_timeoutTimer.stop();
}

void SerialportSession::onTimedoutTimer()
{
    if (status() == SessionConnected)
        return;
    setStatus(SessionTimedOut);
}

void SerialportSession::onReadSerialPort(const unsigned char *data, unsigned int len)
{
    m_rxBuffer.write(reinterpret_cast<const char *>(data), int(std::min<unsigned int>(len, 0x7fffffff)));
    while (m_rxBuffer.getLength() >= KtcAcceleratePackageBase::kHeaderBytes && takeFrame()) {
    }
}

bool SerialportSession::takeFrame()
{
    KtcAcceleratePackageBase header;
    int length = 0;
    if (findHeader(header, &length) != PackageValid)
        return false;
    const int frameLength = header.length();
    if (length < frameLength)
        return false;
    auto package = std::make_shared<AccelerateCmdOnOffRes>();
    // A frame shorter than its header still moves the reader on by a byte.
    const int taken = m_rxBuffer.read(reinterpret_cast<char *>(m_frameBuffer), std::max(frameLength, 1));
    const int check = package->unpack(m_frameBuffer, uint16_t(std::min(taken, frameLength)));
    if (check != PackageValid) {
        if (m_badFrameLine.next())
            qDebug().noquote().nospace() << "[serial-port] received package that parse error:" << check;
        return true;
    }
    enqueuePackage(std::move(package));
    return true;
}

void SerialportSession::handlePackage(const std::shared_ptr<PackageBase> &package)
{
    handleAccelerateOnOff(package);
}

void SerialportSession::handleAccelerateOnOff(const std::shared_ptr<PackageBase> &package)
{
    const auto *response = dynamic_cast<const AccelerateCmdOnOffRes *>(package.get());
    if (!response)
        return;
    qDebug().noquote().nospace() << "[serial-port] received accelerate response.accelerate status:" << int(response->status());
    if (status() != SessionStarted)
        return;
    // The time-out belongs to the owning thread.
    QMetaObject::invokeMethod(&m_timeoutTimer, &QTimer::stop, Qt::QueuedConnection);
    setStatus(SessionConnected);
}

} // namespace VyoPainterBase
