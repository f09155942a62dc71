#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

// The one-time tokens that sign a web page of the site in. Each belongs to
// the user it was handed to, opens one page and lapses after LifetimeSeconds.
// Only a digest of a token is kept, and only in memory.
class ClientTokens
{
public:
    static constexpr int LifetimeSeconds = 2 * 60;
    static constexpr int MaxTokens = 1000;

    QString issue(quint64 userId, const QDateTime &now = QDateTime::currentDateTimeUtc());
    // The token's user, once: a spent, lapsed or unknown token gives 0.
    quint64 spend(const QString &token, const QDateTime &now = QDateTime::currentDateTimeUtc());

private:
    struct Entry
    {
        quint64 userId;
        QDateTime expiry;
    };
    QHash<QByteArray, Entry> m_tokens;
};
