#include "SerialportSessionBase.h"

#include <QDebug>

#include <algorithm>

namespace VyoPainterBase {

SerialportSessionBase::SerialportSessionBase(QObject *parent)
    : QObject(parent)
{
    installCallbacks();
}

SerialportSessionBase::~SerialportSessionBase()
{
    m_port.stop();
    stopSessionThread();
}

void SerialportSessionBase::installCallbacks()
{
    m_readCallback = std::make_shared<Serialport::ReadCallback>(
        [this](const uint8_t *data, uint32_t length) { onReadSerialPort(data, length); });
    m_errorCallback = std::make_shared<Serialport::ErrorCallback>([this](int code) { onSerialPortError(code); });
    m_logCallback = std::make_shared<Serialport::LogCallback>(
        [](const std::string &text) { qDebug().noquote() << QString::fromStdString(text); });
    m_port.setCallbacks(m_readCallback, m_errorCallback, m_logCallback);
}

void SerialportSessionBase::start(const std::string &comPort)
{
    m_skipLine.reset();
    m_badFrameLine.reset();
    if (m_port.start(comPort.c_str(), 38400, 8, 0, false, 0))
        startSessionThread();
}

void SerialportSessionBase::stop()
{
    m_port.stop();
    stopSessionThread();
    qDebug().noquote().nospace() << "[serial-port] session stopped. header searches that skipped bytes:"
                                 << m_skipLine.count() << " frames failed their check:" << m_badFrameLine.count();
    setStatus(SessionStopped);
}

void SerialportSessionBase::onReadSerialPort(const unsigned char *data, unsigned int len)
{
    Q_UNUSED(data)
    Q_UNUSED(len)
}

void SerialportSessionBase::onSerialPortError(int code)
{
    Q_UNUSED(code)
    setStatus(SessionPortError);
}

void SerialportSessionBase::onLog(const std::string &text)
{
    qDebug().noquote() << QString::fromLocal8Bit(text.c_str());
}

void SerialportSessionBase::startSessionThread()
{
    if (m_sessionThread.joinable())
        return;
    m_sessionThread = std::thread([this] { doHandlePackage(); });
    setStatus(SessionStarted);
}

void SerialportSessionBase::stopSessionThread()
{
    if (!m_sessionThread.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(m_packetMutex);
        m_packetCondition.notify_all();
    }
    m_sessionThread.join();
}

void SerialportSessionBase::setStatus(int32_t status)
{
    m_sessionStatus = status;
    emit statusChanged(status);
}

int SerialportSessionBase::findHeader(PackageBase &header, int *length)
{
    const uint8_t *view = m_rxBuffer.getReadPointer(length);
    int result = header.unpack(view, uint16_t(std::min(*length, 0xFFFF)));
    int skipped = 0;
    char scratch;
    while (*length > 0 && result == PackageBadFrame) {
        m_rxBuffer.read(&scratch, 1);
        ++skipped;
        view = m_rxBuffer.getReadPointer(length);
        result = header.unpack(view, uint16_t(std::min(*length, 0xFFFF)));
    }
    if (skipped && m_skipLine.next())
        qDebug().noquote().nospace() << "[serial-port] skip " << skipped
                                     << (result == PackageValid ? " bytes to find correct header." : " bytes.");
    return result;
}

void SerialportSessionBase::enqueuePackage(std::shared_ptr<PackageBase> package)
{
    std::lock_guard<std::mutex> lock(m_packetMutex);
    m_packageQueue.push_back(std::move(package));
    m_packetCondition.notify_all();
}

void SerialportSessionBase::doHandlePackage()
{
    qDebug().noquote() << "[serial-port] serial session thread running.";
    while (m_port.isRunning()) {
        std::unique_lock<std::mutex> lock(m_packetMutex);
        m_packetCondition.wait(lock, [this] { return !m_port.isRunning() || !m_packageQueue.empty(); });
        if (!m_port.isRunning()) {
            m_packageQueue.clear();
            break;
        }
        const std::shared_ptr<PackageBase> package = std::move(m_packageQueue.front());
        m_packageQueue.pop_front();
        handlePackage(package);
    }
    qDebug().noquote() << "[serial-port] serial session thread exiting.";
}

} // namespace VyoPainterBase
