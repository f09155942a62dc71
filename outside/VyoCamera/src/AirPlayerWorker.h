#pragma once

#include "MirrorCodeGate.h"
#include "VyoAirPlayerTypes.h"

#include <QHash>
#include <QImage>
#include <QObject>

class AirPlayerConnection;
class QTcpServer;

// The receiver's thread side: both ports, the senders, picture checks and
// shrinking. A sender is served once its hello carries the mirror code;
// without a code nobody is, wrong codes are slowed down (MirrorCodeGate), and
// connections still waiting for their hello are few and short-lived, so they
// never keep phones out. Every member is touched on the receiver's thread only.
class AirPlayerWorker : public QObject
{
    Q_OBJECT
public:
    // Connections waiting for their hello, in all and from one address.
    static constexpr int MaxWaiting = 32;
    static constexpr int MaxWaitingPerPeer = 4;

    explicit AirPlayerWorker(const VyoAirPlayerInitParams &params, MirrorCodeGate::Clock clock = {});

    void start();
    // Closes both ports; senders already connected stay.
    void stopListening();
    void setOutput(const VyoAirPlayerOutputParams &params);
    void requestProjection(const QString &sessionId);
    void setCode(const QString &code);

    static QString localIPv4();

signals:
    void serverStarted(ushort tcpCtrlPort, ushort udpDataPort);
    void netAdaperInfoNotify(const QString &info);
    void connectionAddedNotify(VyoAirPlayerSenderConnectionInfo info);
    void started();
    void imageReady(const QImage &picture);
    void connectionRemovedNotify(const QString &sessionId);
    void error(_VyoCameraError code);
    void soundReady(const QByteArray &pcm, int channels, int bitsPerSample, int sampleRate);

private:
    bool listen(QTcpServer *server, quint16 port);
    void acceptSender();
    void refuseOnDataPort();
    void handleMessage(AirPlayerConnection *connection, quint32 command, const QByteArray &body);
    void handleHello(AirPlayerConnection *connection, const QByteArray &body);
    void handlePicture(AirPlayerConnection *connection, const QByteArray &body);
    void handleSound(AirPlayerConnection *connection, const QByteArray &body);
    void handleBye(AirPlayerConnection *connection);
    void forget(AirPlayerConnection *connection);
    QImage shrink(const QImage &picture) const;
    bool mayWait(const QString &peer);
    int casting() const;

    VyoAirPlayerInitParams m_params;
    VyoAirPlayerOutputParams m_output;
    QTcpServer *m_ctrl = nullptr;
    QTcpServer *m_data = nullptr;
    QHash<QString, AirPlayerConnection *> m_senders;
    QString m_code;
    int m_nextSender = 0;
    MirrorCodeGate m_gate;
    bool m_waitingFullLogged = false;
};
