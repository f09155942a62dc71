#pragma once

#include "AccountStore.h"
#include "HttpServer.h"
#include "LoginThrottle.h"
#include "RouteTable.h"
#include "TestControl.h"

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

private:
    HttpResponse handle(const HttpRequest &request);
    HttpResponse login(const HttpRequest &request);
    HttpResponse refreshToken(const HttpRequest &request);
    HttpResponse upgradeList(const HttpRequest &request) const;
    static HttpResponse mirrorCode(const HttpRequest &request);
    void addControlRoutes();

    QString m_dataDir;
    AccountStore m_accounts;
    LoginThrottle m_loginThrottle;
    RouteTable m_routes;
    std::unique_ptr<TestControl> m_control;
    HttpServer m_server;
};
