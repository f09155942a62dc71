#include "ClientTokens.h"

#include "SecretText.h"

QString ClientTokens::issue(quint64 userId, const QDateTime &now)
{
    dropLapsed(now);
    // Full of live tokens: the one that lapses first makes room.
    while (m_tokens.size() >= MaxTokens) {
        auto first = m_tokens.begin();
        for (auto it = m_tokens.begin(); it != m_tokens.end(); ++it) {
            if (it->expiry < first->expiry)
                first = it;
        }
        m_tokens.erase(first);
    }
    const QString token = SecretText::randomToken();
    m_tokens.insert(SecretText::sha256Hex(token.toUtf8()), Entry{userId, now.addSecs(LifetimeSeconds)});
    return token;
}

quint64 ClientTokens::spend(const QString &token, const QDateTime &now)
{
    if (token.isEmpty())
        return 0;
    const auto found = m_tokens.find(SecretText::sha256Hex(token.toUtf8()));
    if (found == m_tokens.end())
        return 0;
    const Entry entry = *found;
    m_tokens.erase(found);
    return entry.expiry > now ? entry.userId : 0;
}

void ClientTokens::dropLapsed(const QDateTime &now)
{
    for (auto it = m_tokens.begin(); it != m_tokens.end();) {
        if (it->expiry <= now)
            it = m_tokens.erase(it);
        else
            ++it;
    }
}
