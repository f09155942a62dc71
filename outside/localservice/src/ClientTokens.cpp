/*
 * Hands out random tokens and redeems each at most once, both sides finding the entry by the
 * token's SHA-256 digest.
 */
#include "ClientTokens.h"

#include "LapsingEntries.h"
#include "SecretText.h"

QString ClientTokens::issue(quint64 userId, const QDateTime &now)
{
    LapsingEntries::makeRoom(m_tokens, MaxTokens, now);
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
    // Erased before the expiry is checked, so a lapsed token is used up too.
    m_tokens.erase(found);
    return entry.expiry > now ? entry.userId : 0;
}
