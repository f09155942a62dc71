#include "Serialport.h"

#include <QEventLoop>
#include <QSerialPort>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <sstream>

namespace VyoPainterBase {

namespace {

// A read is handed on after this much silence on the line, or once this many
// bytes wait; writes go to the device in pieces of at most that size, as its
// queues hold no more.
constexpr int kInterByteMs = 20;
constexpr int kQueueBytes = 1024;

QSerialPort::StopBits stopBitsOf(uint8_t code)
{
    switch (code) {
    case 1:
        return QSerialPort::OneAndHalfStop;
    case 2:
        return QSerialPort::TwoStop;
    default:
        return QSerialPort::OneStop;
    }
}

QSerialPort::Parity parityOf(uint8_t code)
{
    static const QSerialPort::Parity kParities[] = {QSerialPort::NoParity, QSerialPort::OddParity,
                                                    QSerialPort::EvenParity, QSerialPort::MarkParity,
                                                    QSerialPort::SpaceParity};
    return code < 5 ? kParities[code] : QSerialPort::NoParity;
}

// Which of the port's error codes a device error is; none while it is healthy.
int errorCodeOf(QSerialPort::SerialPortError error)
{
    switch (error) {
    case QSerialPort::NoError:
    case QSerialPort::TimeoutError:
        return 0;
    case QSerialPort::WriteError:
        return SerialportWriteError;
    case QSerialPort::ReadError:
    case QSerialPort::ResourceError:
        return SerialportReadError;
    default:
        return SerialportClearError;
    }
}

} // namespace

Serialport::Serialport() = default;

Serialport::~Serialport()
{
    stop();
}

void Serialport::setCallbacks(const std::shared_ptr<ReadCallback> &onRead,
                              const std::shared_ptr<ErrorCallback> &onError,
                              const std::shared_ptr<LogCallback> &onLog)
{
    m_onRead = onRead;
    m_onError = onError;
    m_onLog = onLog;
}

void Serialport::log(const std::string &text) const
{
    if (const std::shared_ptr<LogCallback> callback = m_onLog.lock())
        (*callback)(text);
}

bool Serialport::start(const char *comPort, uint32_t baudRate, uint8_t byteSize, uint8_t stopBits,
                       bool parityCheck, uint8_t parity)
{
    if (!comPort) {
        log("[serial-port] null com port.");
        return false;
    }
    if (m_portThread) {
        log("[serial-port] already started.");
        return true;
    }
    m_ioError = false;
    m_written = 0;
    m_chunkLeft = 0;
    m_writePending = false;
    m_currentWrite = Buffer();
    m_baudRate = baudRate;
    m_byteSize = byteSize;
    m_stopBits = stopBits;
    m_parityCheck = parityCheck;
    m_parity = parity;
    m_comPort = comPort;
    m_running = true;
    m_portThread.reset(QThread::create([this] { run(); }));
    m_portThread->setObjectName(QStringLiteral("serial-port"));
    m_portThread->start();
    return true;
}

void Serialport::stop()
{
    m_running = false;
    if (m_portThread) {
        m_portThread->quit();
        m_portThread->wait();
        m_portThread.reset();
    }
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_writeQueue.clear();
}

void Serialport::send(uint8_t *data, int length)
{
    Buffer buffer{std::unique_ptr<uint8_t[]>(data), length};
    if (!m_running || !buffer.data || length <= 0)
        return;
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_writeQueue.push_back(std::move(buffer));
    if (m_writeQueue.size() == 1 && m_device)
        QMetaObject::invokeMethod(m_device, [this] { writeNext(); }, Qt::QueuedConnection);
}

void Serialport::run()
{
    log("[serial-port] serial port thread running.");
    m_readLine.reset();
    m_bytesRead = 0;
    {
        QSerialPort device;
        QTimer quiet;
        quiet.setSingleShot(true);
        quiet.setInterval(kInterByteMs);
        if (openPort(device)) {
            QObject::connect(&quiet, &QTimer::timeout, &device, [this, &device] { deliverReads(device); });
            QObject::connect(&device, &QSerialPort::readyRead, &device, [this, &device, &quiet] {
                if (device.bytesAvailable() >= kQueueBytes)
                    deliverReads(device);
                else
                    quiet.start();
            });
            QObject::connect(&device, &QSerialPort::bytesWritten, &device,
                             [this](qint64 count) { onBytesWritten(count); });
            QObject::connect(&device, &QSerialPort::errorOccurred, &device,
                             [this, &device](QSerialPort::SerialPortError error) { onDeviceError(device, error); });
            {
                std::lock_guard<std::mutex> lock(m_queueMutex);
                m_device = &device;
            }
            writeNext();
            QEventLoop loop;
            if (m_running)
                loop.exec();
            std::lock_guard<std::mutex> lock(m_queueMutex);
            m_device = nullptr;
        }
        device.close();
    }
    m_currentWrite = Buffer();
    log("[serial-port] serial port thread exiting. reads:" + std::to_string(m_readLine.count())
        + " bytes read:" + std::to_string(m_bytesRead));
}

bool Serialport::openPort(QSerialPort &device)
{
    device.setPortName(QString::fromStdString(m_comPort));
    device.setBaudRate(qint32(m_baudRate));
    device.setDataBits(QSerialPort::DataBits(std::clamp<int>(m_byteSize, 5, 8)));
    device.setStopBits(stopBitsOf(m_stopBits));
    device.setParity(parityOf(m_parity));
    device.setReadBufferSize(0);
    if (!device.open(QIODevice::ReadWrite)) {
        std::ostringstream text;
        text << "[serial-port] open serial port:" << m_comPort << " failed with error:"
             << int(device.error()) << " (" << device.errorString().toStdString() << ")";
        log(text.str());
        return false;
    }
    std::ostringstream text;
    text << "[serial-port] serial port:" << m_comPort << " param flowControl:" << int(device.flowControl())
         << " parityCheck:" << (m_parityCheck ? 1 : 0);
    log(text.str());
    device.clear();
    return true;
}

void Serialport::deliverReads(QSerialPort &device)
{
    char buffer[kQueueBytes];
    while (!m_ioError && device.bytesAvailable() > 0) {
        const qint64 count = device.read(buffer, kQueueBytes);
        if (count <= 0)
            return;
        // Counts only, and a few: the line may carry any amount of garbage.
        m_bytesRead += uint64_t(count);
        if (m_readLine.next())
            log("[serial-port] read complete.read count:" + std::to_string(count));
        const auto *bytes = reinterpret_cast<const uint8_t *>(buffer);
        if (const std::shared_ptr<ReadCallback> callback = m_onRead.lock())
            (*callback)(bytes, uint32_t(count));
    }
}

void Serialport::writeNext()
{
    if (m_writePending || m_ioError || !m_device)
        return;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        if (m_writeQueue.empty())
            return;
        m_currentWrite = std::move(m_writeQueue.front());
        m_writeQueue.pop_front();
    }
    m_written = 0;
    writeChunk();
}

void Serialport::writeChunk()
{
    const int piece = std::min(kQueueBytes, m_currentWrite.length - m_written);
    const qint64 accepted = m_device->write(reinterpret_cast<const char *>(m_currentWrite.data.get()) + m_written, piece);
    if (accepted != piece) {
        log("[serial-port] write failed with error:" + std::to_string(int(m_device->error())));
        fail(SerialportWriteError);
        return;
    }
    m_chunkLeft = piece;
    m_writePending = true;
}

void Serialport::onBytesWritten(qint64 count)
{
    if (!m_writePending)
        return;
    m_chunkLeft -= int(count);
    if (m_chunkLeft > 0)
        return;
    m_writePending = false;
    m_written += std::min(kQueueBytes, m_currentWrite.length - m_written);
    const int length = m_currentWrite.length;
    if (m_written < length) {
        writeChunk();
        if (m_writePending)
            log("[serial-port] writing...... already write " + std::to_string(m_written) + "bytes,want write "
                + std::to_string(length) + " bytes");
        return;
    }
    log("[serial-port] write complete(" + std::to_string(length) + "):" + toHexString(m_currentWrite.data.get(), length));
    m_currentWrite = Buffer();
    m_written = 0;
    writeNext();
}

void Serialport::onDeviceError(QSerialPort &device, int error)
{
    const int code = errorCodeOf(QSerialPort::SerialPortError(error));
    if (code == 0 || m_ioError)
        return;
    log("[serial-port] serial port error:" + std::to_string(error) + " (" + device.errorString().toStdString() + ")");
    // A device in error floods its notifiers; it stays shut until stop and start.
    device.close();
    fail(code);
}

void Serialport::fail(int code)
{
    m_ioError = true;
    if (const std::shared_ptr<ErrorCallback> callback = m_onError.lock())
        (*callback)(code);
}

std::string Serialport::toHexString(const uint8_t *data, int length)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(size_t(std::max(length, 0)) * 3);
    for (int i = 0; i < length; ++i) {
        text += kDigits[data[i] >> 4];
        text += kDigits[data[i] & 0x0F];
        text += ' ';
    }
    return text;
}

} // namespace VyoPainterBase
