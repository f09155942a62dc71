#pragma once

#include <QObject>
#include <QString>

// Finds the computer's local address and the Wi-Fi name for a phone-mirroring
// window, on a thread of the window's own so the network devices are never
// inspected on the interface thread. Each request is answered by one signal,
// in the order asked. Lives and runs on its thread; made without a parent.
class workForCheckNetwork : public QObject
{
    Q_OBJECT

public:
    explicit workForCheckNetwork(QObject *parent = nullptr);

signals:
    void signal_getIP(QString strIP);
    void signal_getWifiName(QString strWifiName);

public slots:
    // The address as the library gives it; empty means no usable network.
    void getLocalIPStr();
    // The Wi-Fi name, or "Wired network" when the computer is not on Wi-Fi.
    void getWifiName();

private:
    QString m_strWifiName;
    QString m_strLocalIP;
};
