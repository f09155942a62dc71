#pragma once

#include "FrameSink.h"

// A v4l2loopback node opened as its producer: a character device of root or
// this user whose driver is v4l2loopback and that takes frames now (with
// exclusive_caps=1 a node someone else feeds shows only capture). The format
// is set once; each write() is one frame to the driver.
class LoopbackDevice : public FrameSink
{
public:
    static std::unique_ptr<LoopbackDevice> open(const QString &node, VirtualCamFrameConverter::OutputFormat format,
                                                const QSize &size, qint64 frameInterval, QString *error);
    ~LoopbackDevice() override;

    QString path() const override { return m_node; }
    bool wantsSteadyRate() const override { return true; }
    Written write(const QByteArray &frame) override;

private:
    LoopbackDevice(int fd, const QString &node);

    // The node's output format and rate; false with error set.
    bool setFormat(VirtualCamFrameConverter::OutputFormat format, const QSize &size, QString *error);
    void setRate(qint64 frameInterval);

    int m_fd;
    QString m_node;
};
