#pragma once

#include "UserAccountInfo.h"

#include <QObject>
#include <QTimer>
#include <QVector>

namespace VyoEngine {
class WebProxyEngine;
}

// The last wait of an exit: an account that stays signed in keeps its
// session at the web service for the next start; any other session is ended
// there first. A sign-out whose answer never comes goes on after a time-out.
// readyToLeave follows every leave, once.
class ExitFlow : public QObject
{
    Q_OBJECT

public:
    static constexpr int SignOutTimeoutMs = 5000;

    explicit ExitFlow(VyoEngine::WebProxyEngine *webProxy, QObject *parent = nullptr);

    // The stored account of the session: the first with its user id or its
    // access token; -1 when there is none.
    static int currentAccountIndex(const QVector<UserAccountInfo> &accounts, quint64 userId,
                                   const QString &accessToken);
    // The session's stored account no longer signs in by itself.
    static void forgetAutoLogin();

    // A second leave while the answer is awaited joins the first.
    void leave();

signals:
    void readyToLeave();

private:
    bool needsServerSignOut() const;
    void onSignOutFinished(int networkError, int returnCode, int errorNumber, const QString &errorText);
    void onSignOutTimedOut();
    void finish();

    VyoEngine::WebProxyEngine *m_webProxy;
    QTimer m_timeout;
    bool m_waiting = false;
};
