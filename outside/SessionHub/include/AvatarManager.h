#pragma once

#include <QString>

// The avatar pictures of users.
class AvatarManager
{
public:
    // The avatar address of the user; empty for anyone but the signed-in
    // user, whose address the web service gave.
    static QString getUserAvatarUrl(quint64 userId);
};
