/*
 * Two accounts are equal when name, user id and login type match; tokens, display name and login
 * time do not count.
 */
#include "UserAccountInfo.h"

bool UserAccountInfo::operator==(const UserAccountInfo &other) const
{
    return strAccount == other.strAccount && strUserId == other.strUserId && nLoginType == other.nLoginType;
}

bool UserAccountInfo::operator!=(const UserAccountInfo &other) const
{
    return !(*this == other);
}
