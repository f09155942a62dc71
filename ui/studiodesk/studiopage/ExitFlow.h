#pragma once

#include <QObject>
#include <QTimer>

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

    // The session's stored account no longer signs in by itself. True when
    // the desktop's keyring refused to forget its secrets.
    static bool forgetAutoLogin();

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
