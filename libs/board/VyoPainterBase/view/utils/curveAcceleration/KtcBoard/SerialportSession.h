#pragma once

#include "VyoPainterBase/view/utils/curveAcceleration/SerialportSessionBase.h"
#include "VyoPainterBase/view/utils/curveAcceleration/PackageBase.h"

#include <QTimer>


namespace VyoPainterBase {

// The KTC board's session at 38400 baud 8N1: switches acceleration on at
// start and reports Connected when the board answers, TimedOut when it has
// not within ten seconds. Owner thread unless said otherwise.
class SerialportSession : public SerialportSessionBase
{
    Q_OBJECT

public:
    explicit SerialportSession(QObject *parent = nullptr);
    ~SerialportSession() override;

    void start(const std::string &comPort) override;
    void stop() override;

public slots:
    void onTimedoutTimer();

protected:
    // Port thread.
    void onReadSerialPort(const unsigned char *data, unsigned int len) override;
    void handlePackage(const std::shared_ptr<PackageBase> &package) override;

private:
    // Port thread: one frame at the ring's front, if whole; false to wait.
    bool takeFrame();
    // Session thread.
    void handleAccelerateOnOff(const std::shared_ptr<PackageBase> &package);

    QTimer m_timeoutTimer;
};

} // namespace VyoPainterBase
