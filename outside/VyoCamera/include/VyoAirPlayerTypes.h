#pragma once

#include <QMetaType>
#include <QString>

// Errors the engine reports by number.
enum _VyoCameraError
{
    VyoCameraNoError = 0,
    VyoCameraErrorListen = 9001,      // a receiver port could not be opened
    VyoCameraErrorSenderLost = 9002,  // a sender went away without saying bye
    VyoCameraErrorBadMessage = 9003,  // a sender's message was malformed; it was dropped

    // Recorder: a start that cannot go on answers one of these, a running
    // recording reports them by failed().
    VyoCameraErrorBadProfile = 10001,     // the profile key is not in the table
    VyoCameraErrorBadEngine = 10002,      // the engine name is not known
    VyoCameraErrorBadPath = 10003,        // the output path is not a plain file path
    VyoCameraErrorBusy = 10004,           // the recorder is already running
    VyoCameraErrorEncoder = 10005,        // an encoder did not open or failed
    VyoCameraErrorFileOpen = 10006,       // the output file could not be created
    VyoCameraErrorFileWrite = 10007,      // writing the file failed (full disk, size limit)

    // Push set-up.
    VyoCameraErrorPushTarget = 11001,     // an address that is not rtmp:// or rtmps://
    VyoCameraErrorPushChannels = 11002,   // the channel list is not a non-empty array of channels
    VyoCameraErrorPushConnect = 11003,    // the server could not be reached or refused the stream
    VyoCameraErrorPushHeader = 11004,     // the stream header could not be sent

    // Live stream.
    VyoCameraErrorPushWrite = 12000,      // the server closed the stream or stopped reading
    VyoCameraErrorPushAllFailed = 12001,  // no push channel is left
    VyoCameraErrorPushBacklog = 12002,    // the server took the stream too slowly; the channel was dropped
};

// How the phone-mirroring receiver is set up. Field order is the engine's.
struct VyoAirPlayerInitParams
{
    quint8 channelId = 0;
    qint32 deviceIndex = 0;
    qint64 sceneId = 0;
    quint64 userId = 0;
    quint8 hardwareDecode = 0;
    quint8 lowLatency = 0;
    quint16 width = 0;       // largest picture width handed out; 0: no limit
    quint16 height = 1080;   // largest picture height handed out; 0: no limit
    QString account;
    quint8 useUdp = 0;       // only TCP is served
    quint8 verbose = 0;
    qint32 maxSenders = -1;  // senders served at once; -1: no limit
    quint8 showCursor = 0;
    // Address both ports listen on; empty: OCUVI_MIRROR_LISTEN, else every
    // interface (phones reach the receiver over the LAN).
    QString listenAddress;
    QString deviceName;      // the receiver's name announced to senders
    QString ownerAccount;
    quint16 basePort = 9999; // first port when randomPorts is 0 (second: basePort + 1)
    quint8 randomPorts = 0;  // 1: the system picks both ports
    qint32 maxFrameRate = 0;
    qint32 bitrate = 0;
};

// The size pictures are shrunk to before imageReady; never enlarged.
struct VyoAirPlayerOutputParams
{
    quint16 width = 0;
    quint16 height = 1080;
    quint8 keepAspect = 0;   // 1: shrink keeping the aspect ratio
};

// One connected sender.
struct VyoAirPlayerSenderConnectionInfo
{
    QString name;        // the sender's own name
    QString address;     // its IP address
    QString sessionId;   // the receiver's id of this connection
    qint32 connectionId = -1;
};

Q_DECLARE_METATYPE(VyoAirPlayerSenderConnectionInfo)
Q_DECLARE_METATYPE(_VyoCameraError)
