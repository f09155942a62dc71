#pragma once

#include <QAbstractSocket>
#include <QByteArray>
#include <QHostAddress>
#include <QImage>
#include <QObject>
#include <QProcess>
#include <QString>

#include <memory>

class AudioPlayer;
class QTcpServer;
class QTcpSocket;
class QTimer;
class SharedMemorySegment;

// The studio's side of the AirPlay receiver CastRelay: starts the program,
// offers it a loopback TCP link for control messages, sound and pictures, and
// polls the pictures it writes into the shared segment "airplay_shared".
// One object serves the process; everything runs on the thread that made it.
//
// Link messages from CastRelay, big-endian: length (u32, the bytes after it),
// type (u8), body. Types: 0 picture (size, width, height, QImage format, then
// size pixel bytes), 1 sound (size, unused, B, C, then size PCM bytes; size /
// (B * C) frames), 2 started, 3 stopped, 15 a new sender asks to cast, 16 the
// start's token. The link is taken only from a process of this user (the
// kernel's owner of the peer's socket) whose first message, within 5 s, is
// the token handed to CastRelay at its start in $OCUVI_CASTRELAY_TOKEN.
// The one message to CastRelay accepts a new sender: length 8, type 15 and 1
// (both i32). Segment: ready (i32), busy (u8), size, width, height, format
// (i32), pixels; polled every 30 ms while a cast runs, under the segment's
// read lock, and only a header that fits the mapping is used.
class ScreenMirrorSend : public QObject
{
    Q_OBJECT

public:
    // Refusal limits: nothing larger is buffered or allocated.
    static constexpr quint32 kMaxMessageBytes = 16 * 1024 * 1024;
    static constexpr int kMaxPictureSide = 8192;
    static constexpr qint64 kMaxPictureBytes = 64 * 1024 * 1024;
    static constexpr int kHeaderBytes = 21;
    static constexpr int kTokenTimeoutMs = 5000;

    explicit ScreenMirrorSend(QObject *parent = nullptr);
    ~ScreenMirrorSend() override;

    // Starts CastRelay (the program beside the application, or
    // $OCUVI_CASTRELAY_PROGRAM). False when it cannot be started; the failure
    // also comes as castRelayStartError and appleProcessError.
    bool startServer();
    // Drops the link, ends CastRelay and starts it again.
    void restartServer();
    // Lets the sender that asked through a new-sender message cast. While the
    // link has unsent bytes the answer waits and goes out once they are sent.
    void reconnectionAnswer();
    void SendByteArray(const QByteArray &bytes);
    bool openAudio();
    void closeAudio();
    QString displayName() const;

    QHostAddress listenAddress() const;
    quint16 listenPort() const;
    // What the link must present first: the token of the helper's start (a
    // new one at every start), in its environment. Never logged.
    QByteArray helperToken() const { return m_token; }
    // The segment's object name: $OCUVI_AIRPLAY_SHM_PREFIX + "airplay_shared".
    static QString segmentName();
    // Whether a picture of that shape may be allocated.
    static bool acceptablePicture(qint64 width, qint64 height, int format);

signals:
    void imageReady(const QImage &picture);
    void appleConnectError(QAbstractSocket::SocketError error);
    void appleProcessError(QProcess::ProcessError error);
    void castRelayStartError();
    void onStarted();
    void onStopped();
    void onServerStarted();
    void onReconnection();
    void finished();

public slots:
    void onClientError(QAbstractSocket::SocketError socketError);
    void onProcessError(QProcess::ProcessError error);
    void getSharedImage();

private slots:
    void onNewConnection();
    void onClientDataReady();
    void onClientDisconnected();
    void onAcceptError(QAbstractSocket::SocketError error);
    void onLinkDrained();

private:
    void takeLink(QTcpSocket *socket);
    // Reads the first message of a new link; false while it is incomplete
    // or when it was no token of this start (the link is dropped).
    bool takeToken();
    void readMessage(quint32 length);
    quint32 readUInt32();
    qint32 readInt32();
    void readPicture(qint64 remaining);
    void readSound(qint64 remaining);
    void discard(qint64 bytes);
    void dropLink();
    void closeProcess();
    void checkMdnsDaemon();
    void reportStartFailure();
    QString castRelayProgram() const;
    bool copySegmentPicture();
    void segmentProblem(const QString &problem);

    QProcess *m_process = nullptr;
    QTcpServer *m_server = nullptr;
    QTcpSocket *m_link = nullptr;
    QString m_receiverName;
    quint32 m_pendingLength = 0;
    qint64 m_discard = 0;
    bool m_started = false;
    bool m_linkTrusted = false;
    QByteArray m_token;
    QTimer *m_tokenTimer = nullptr;
    bool m_soundOn = true;
    bool m_answerQueued = false;
    AudioPlayer *m_audio = nullptr;
    QTimer *m_timer = nullptr;
    std::unique_ptr<SharedMemorySegment> m_segment;
    QImage m_buffer;
    QString m_segmentProblem;
};
