#pragma once

#include "studiodesk/sceneshow/virtualcam/VirtualCamFrameConverter.h"

#include <QByteArray>
#include <QSize>
#include <QString>

#include <memory>

struct BridgeOptions;

// Where the bridge's frames go: a v4l2loopback output device, or a file or
// named pipe of this user. Each write hands over one whole frame or nothing,
// and nothing is ever written anywhere else.
//
// Main thread of the bridge.
class FrameSink
{
public:
    enum class Written {
        Whole,     // the frame went out (a pipe takes its tail as the reader drains it)
        Dropped,   // nobody takes frames now (no pipe reader, a full device queue)
        Failed,    // the sink is gone or broken: error() says why
    };

    virtual ~FrameSink() = default;

    // The sink the options name, set up for frames of size in their format
    // at frameInterval (100-ns units); null with error set when it cannot be
    // used.
    static std::unique_ptr<FrameSink> open(const BridgeOptions &options, const QSize &size, qint64 frameInterval,
                                           QString *error);

    // The file whose holders are the camera's consumers.
    virtual QString path() const = 0;
    // Whether frames should go at the camera's rate even when nothing
    // changes (a device, a pipe) rather than once each (a file).
    virtual bool wantsSteadyRate() const = 0;
    virtual Written write(const QByteArray &frame) = 0;
    QString error() const { return m_error; }

protected:
    Written fail(const QString &error);

private:
    QString m_error;
};
