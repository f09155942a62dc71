#pragma once

#include "VyoAirPlayerTypes.h"

#include <QImage>
#include <QObject>
#include <QString>

class AirPlayerWorker;
class QThread;

// The phone-mirroring receiver: two TCP ports served on a thread of its own,
// over the framed protocol described in the README. Its signals are emitted
// on that thread; the operations are called from the owner's thread and
// return at once. Deleting it closes every connection and joins the thread.
class VyoAirPlayer : public QObject
{
    Q_OBJECT
public:
    explicit VyoAirPlayer(VyoAirPlayerInitParams params, QObject *parent = nullptr);
    ~VyoAirPlayer() override;

    // Opens the ports; serverStarted and netAdaperInfoNotify follow, or error.
    void initialize();
    void changeOutput(VyoAirPlayerOutputParams params);
    // Asks the sender of that connection to start casting.
    void requestScreenProjection(const QString &sessionId);
    // Closes both ports: no new sender can connect, those connected stay.
    void stopListening();

signals:
    void serverStarted(ushort tcpCtrlPort, ushort udpDataPort);
    void netAdaperInfoNotify(const QString &info);
    void connectionAddedNotify(VyoAirPlayerSenderConnectionInfo info);
    void started();
    void imageReady(const QImage &picture);
    void connectionRemovedNotify(const QString &sessionId);
    void error(_VyoCameraError code);
    // Raised by the owner with the mirror code senders must present.
    void sigSetCodeNum(const QString &code);

private:
    void writePcm(const QByteArray &pcm, int channels, int bitsPerSample, int sampleRate);

    QThread *m_thread;
    AirPlayerWorker *m_worker;   // lives on m_thread
};
