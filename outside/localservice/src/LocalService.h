#pragma once

#include "AccountStore.h"
#include "ClientTokens.h"
#include "DiskRoutes.h"
#include "LiveAuthPages.h"
#include "LiveChannelStore.h"
#include "HttpServer.h"
#include "MediaLibRoutes.h"
#include "ProfileRoutes.h"
#include "PushLinks.h"
#include "LoginThrottle.h"
#include "NewcomerRoutes.h"
#include "PasswordCheckPool.h"
#include "RouteTable.h"
#include "SpeechRoutes.h"
#include "TeamRoutes.h"
#include "StorageRoutes.h"
#include "TestControl.h"
#include "VideoPages.h"

#include <QObject>

#include <memory>

// The web-service routes the studio calls, over the local accounts in the
// data folder. With test control the "/_local/" routes are served too.
class LocalService : public QObject
{
    Q_OBJECT
public:
    LocalService(const QString &dataDir, bool testControl, QObject *parent = nullptr);

    bool start(quint16 port, QString *error);
    quint16 port() const;
    // A second listener that speaks https with the PEM certificate and key.
    bool startTls(quint16 port, const QString &certificateFile, const QString &keyFile, QString *error);
    quint16 tlsPort() const;

private:
    HttpResponse handle(const HttpRequest &request);
    // The password is checked on the check pool; the answer follows.
    HttpResponse login(const HttpRequest &request);
    HttpResponse finishLogin(const QString &account, const AccountStore::PasswordCheck &check, bool matches);
    HttpResponse refreshToken(const HttpRequest &request);
    HttpResponse upgradeList(const HttpRequest &request) const;
    static HttpResponse mirrorCode(const HttpRequest &request);
    HttpResponse content(const HttpRequest &request) const;
    // Routes of a signed-in user: the access token's account, or a refusal.
    using AccountHandler = HttpResponse (LocalService::*)(const HttpRequest &, const AccountStore::Account &);
    void addSignedInRoute(const QByteArray &method, const QString &path, AccountHandler handler, bool prefix = false);
    HttpResponse userInfo(const HttpRequest &request, const AccountStore::Account &account);
    HttpResponse bindInfo(const HttpRequest &request, const AccountStore::Account &account);
    HttpResponse unbindWechat(const HttpRequest &request, const AccountStore::Account &account);
    HttpResponse clientToken(const HttpRequest &request, const AccountStore::Account &account);
    HttpResponse unreadMessages(const HttpRequest &request, const AccountStore::Account &account);
    HttpResponse serverTime(const HttpRequest &request, const AccountStore::Account &account);
    HttpResponse readAllMessages(const HttpRequest &request, const AccountStore::Account &account);
    HttpResponse webLaunchCheck(const HttpRequest &request, const AccountStore::Account &account);
    HttpResponse logout(const HttpRequest &request, const AccountStore::Account &account);
    HttpResponse clientLog(const HttpRequest &request, const AccountStore::Account &account);
    void addLiveRoutes();
    HttpResponse livePlatforms(const HttpRequest &request, const AccountStore::Account &account);
    HttpResponse liveChannelList(const HttpRequest &request, const AccountStore::Account &account);
    HttpResponse liveChannelCreate(const HttpRequest &request, const AccountStore::Account &account);
    HttpResponse liveChannelDetail(const HttpRequest &request, const AccountStore::Account &account);
    HttpResponse liveChannelModify(const HttpRequest &request, const AccountStore::Account &account);
    HttpResponse clientLivePage(const HttpRequest &request);
    HttpResponse notificationPage(const HttpRequest &request);
    void addControlRoutes();
    qint64 storedBytes(const QString &teamId, const QString &spaceId) const;

    QString m_dataDir;
    AccountStore m_accounts;
    LiveChannelStore m_liveChannels;
    LiveAuthPages m_liveAuth;
    TeamRoutes m_teams;
    NewcomerRoutes m_newcomer;
    LoginThrottle m_loginThrottle;
    PasswordCheckPool m_passwordChecks;
    RouteTable m_routes;
    std::unique_ptr<TestControl> m_control;
    StorageRoutes m_storage;
    ClientTokens m_clientTokens;
    VideoPages m_videoPages;
    DiskRoutes m_disk;
    SpeechRoutes m_speech;
    ProfileRoutes m_profile;
    MediaLibRoutes m_mediaLib;
    PushLinks m_push;
    HttpServer m_server;
    HttpServer m_tlsServer;
};
