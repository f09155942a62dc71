#pragma once

#include <QPixmap>
#include <QString>

// The avatar pictures of users.
class AvatarManager
{
public:
    // The avatar address of the user; empty for anyone but the signed-in
    // user, whose address the web service gave.
    static QString getUserAvatarUrl(quint64 userId);
    // The signed-in user's picture, 96 x 96: the avatar the session holds
    // for its avatar address (this library fetches no pictures), else the
    // initial of the user's name on a colour of its own. Null for anyone
    // else. GUI thread only.
    static QPixmap getUserAvatar(quint64 userId);
};
