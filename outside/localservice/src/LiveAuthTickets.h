#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

// The pending authorisations of a platform account: each ticket names the
// user, team, platform and the studio's operation id it was asked for. The
// page address carries the ticket: it is shown once, decided once, and lapses
// after LifetimeSeconds. Only a digest of a ticket is kept, in memory.
class LiveAuthTickets
{
public:
    static constexpr int LifetimeSeconds = 10 * 60;
    static constexpr int MaxTickets = 1000;

    struct Grant
    {
        quint64 userId = 0;
        QString userName;   // shown as the channel's authorised account
        QString teamId;
        QString platformKey;
        QString openId;
        bool refresh = false;
    };

    QString issue(const Grant &grant, const QDateTime &now = QDateTime::currentDateTimeUtc());
    // The page is shown: false for an unknown, lapsed or already shown ticket.
    bool show(const QString &ticket, Grant *grant, const QDateTime &now = QDateTime::currentDateTimeUtc());
    // The presenter's answer on the shown page; the ticket goes with it.
    bool decide(const QString &ticket, Grant *grant, const QDateTime &now = QDateTime::currentDateTimeUtc());

private:
    struct Entry
    {
        Grant grant;
        QDateTime expiry;
        bool shown = false;
    };
    QHash<QByteArray, Entry> m_tickets;
};
