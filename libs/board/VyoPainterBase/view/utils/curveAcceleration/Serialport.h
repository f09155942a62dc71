#pragma once

#include "VyoPainterBase/view/utils/curveAcceleration/RepeatedLogLine.h"

#include <QByteArray>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

class QSerialPort;
class QThread;

namespace VyoPainterBase {

// Codes the port hands its error callback.
enum SerialportError : int {
    SerialportClearError = 1,
    SerialportWriteError = 2,
    SerialportReadError = 3,
};

// One serial device and the thread that does all its input and output. Reads
// run continuously: what arrived is handed on once 1024 bytes are waiting or
// the line has been quiet for 20 ms. Buffers to send are queued from any
// thread and written one after another, each at most 1024 bytes at a time.
// The three callbacks are held weakly and called on the port thread.
class Serialport
{
public:
    using ReadCallback = std::function<void(const uint8_t *data, uint32_t length)>;
    using ErrorCallback = std::function<void(int code)>;
    using LogCallback = std::function<void(const std::string &text)>;

    Serialport();
    ~Serialport();
    Serialport(const Serialport &) = delete;
    Serialport &operator=(const Serialport &) = delete;

    // Owner thread. comPort is the device's name or path ("ttyUSB0",
    // "/dev/pts/3"); stopBits and parity are the codes of the board protocols
    // (stop bits 0 one, 1 one and a half, 2 two; parity 0 none, 1 odd, 2 even,
    // 3 mark, 4 space). The device opens on the port thread.
    bool start(const char *comPort, uint32_t baudRate, uint8_t byteSize, uint8_t stopBits, bool parityCheck,
               uint8_t parity);
    // Owner thread; harmless when not started. Drops what is still queued.
    void stop();
    bool isRunning() const { return m_running; }
    // Any thread: takes the new[] buffer, dropped at once unless running.
    void send(uint8_t *data, int length);
    void setCallbacks(const std::shared_ptr<ReadCallback> &onRead, const std::shared_ptr<ErrorCallback> &onError,
                      const std::shared_ptr<LogCallback> &onLog);

    // "9A 0B " for the bytes 9A and 0B.
    static std::string toHexString(const uint8_t *data, int length);

private:
    struct Buffer
    {
        std::unique_ptr<uint8_t[]> data;
        int length = 0;
    };

    // Port thread.
    void run();
    bool openPort(QSerialPort &device);
    void deliverReads(QSerialPort &device);
    void writeNext();
    void writeChunk();
    void onBytesWritten(qint64 count);
    void onDeviceError(QSerialPort &device, int error);
    void log(const std::string &text) const;
    void fail(int code);

    std::string m_comPort;
    std::unique_ptr<QThread> m_portThread;
    std::atomic_bool m_running{false};
    bool m_ioError = false;
    QSerialPort *m_device = nullptr;   // the port thread's device while it is open; under m_queueMutex
    std::deque<Buffer> m_writeQueue;
    std::mutex m_queueMutex;
    Buffer m_currentWrite;
    int m_written = 0;
    int m_chunkLeft = 0;
    bool m_writePending = false;
    std::weak_ptr<ReadCallback> m_onRead;
    std::weak_ptr<ErrorCallback> m_onError;
    std::weak_ptr<LogCallback> m_onLog;
    uint32_t m_baudRate = 38400;
    uint8_t m_byteSize = 8;
    uint8_t m_stopBits = 0;
    bool m_parityCheck = false;
    uint8_t m_parity = 0;
    // Port thread: the reads of this run and their bytes.
    RepeatedLogLine m_readLine;
    uint64_t m_bytesRead = 0;
};

} // namespace VyoPainterBase
