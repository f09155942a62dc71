/*
 * Matches the session against stored accounts by either key; a user id of 0 or an empty token
 * matches nothing, even an equally empty stored field.
 */
#include "SessionAccount.h"

int SessionAccount::indexIn(const QVector<UserAccountInfo> &accounts, quint64 userId, const QString &accessToken)
{
    for (int i = 0; i < accounts.size(); ++i) {
        const bool sameUser = userId != 0 && accounts.at(i).strUserId == QString::number(userId);
        const bool sameToken = !accessToken.isEmpty() && accounts.at(i).strAccessToken == accessToken;
        if (sameUser || sameToken)
            return i;
    }
    return -1;
}
