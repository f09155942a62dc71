#pragma once

#include <QList>
#include <QMutex>
#include <QObject>
#include <QSet>

// Process-wide relay of messages between parts of the studio that do not know
// each other: windows to leave out of screen recordings, token refreshes.
class msgTransManager : public QObject
{
    Q_OBJECT
public:
    static msgTransManager *getInstance();

    // A menu or popup about to open: remember its native window and ask the
    // screen recorder to leave it out.
    void addWinIdBeforeExec(quint64 winId);
    QSet<quint64> filteredWinIds() const;
    // The studio's own windows, in ascending order: what a share must not
    // take for an application of the user.
    QList<quint64> getCreatedWinIdList() const;

signals:
    void signalAddFilterWidgetToRecordScreen(quint64 winId);
    void signal_startRefreshAccessTokenLogic();
    void signal_jsNotifyTokenInvalid();
    // The access token was refreshed (true) or the refresh failed (false).
    void signal_refreshTokenFinished(bool bSucc);

private:
    msgTransManager() = default;

    mutable QMutex m_mutex;
    QSet<quint64> m_filteredWinIds;
};
