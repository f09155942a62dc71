#pragma once

#include <QJsonObject>
#include <QString>

// One platform of the live platform catalogue.
struct LivePlatInfo
{
    qlonglong platformId = 0;
    QString key;        // the platform's code; "rtmp" is the plain RTMP entry
    QString name;
    QString logo;       // address of the square logo
    QString nameLogo;   // address of the logo that carries the name
    QString rtmp;
    QString follow;
    QString tutorial;   // address of the platform's help page
    int style = 0;      // LivePlatStyle
};

// How a platform's channels are set up.
enum LivePlatStyle
{
    LivePlatAuthorised = 1,   // an account authorised on the platform's own page
    LivePlatRtmp = 2,         // a stream address and key
    LivePlatRtmpWithRoom = 3, // as 2, plus the channel's page address
};

// The platform account an authorised channel pushes to.
struct LiveAuthInfo
{
    QString authId;
    QString nickname;
    QString avatar;   // address of the account's picture
};

// Where one channel stands in a push.
enum LiveStatus
{
    LiveNotStarted = 0,
    LiveConnecting = 1,
    LiveLiving = 2,
    LiveError = 3,
};

// One live channel of the team, copied by value.
struct LiveChannelInfo
{
    QString channelId;
    QString name;
    QString roomLink;
    QString rtmp;
    QString rtmpKey;   // secret: never logged
    LivePlatInfo platform;
    LiveAuthInfo auth;
    bool switchOn = false;
    int liveStatus = LiveNotStarted;
    QString tag;

    // Fills a record from one channel object of the web service. Texts of
    // the wrong type read as empty; "platformId" is a number or a numeric
    // text; "status" 1 or more is switched on.
    static LiveChannelInfo fromJson(const QJsonObject &channel);
    // The platform's id from a JSON number or numeric text, whole; 0 when it
    // is neither or does not fit 64 bits.
    static qlonglong platformIdOf(const QJsonValue &value);
};
