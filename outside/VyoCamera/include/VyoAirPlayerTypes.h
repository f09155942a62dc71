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
