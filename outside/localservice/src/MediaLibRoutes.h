#pragma once

#include "HttpResponse.h"

#include <QByteArray>
#include <QString>

#include <functional>

class RouteTable;

// The service's own small online media library for a signed-in user: two
// categories of pictures and one short video, drawn at build time and kept
// in the program. The files are laid out below "<data>/content/medialib/"
// at start, so posters and files go out through the content route.
class MediaLibRoutes
{
public:
    // The user an access token belongs to, or 0.
    using UserForToken = std::function<quint64(const QByteArray &accessToken)>;

    MediaLibRoutes(const QString &dataDir, UserForToken userForToken);

    void addTo(RouteTable &routes);

private:
    // Copies the files of the library that are missing below the content folder.
    void layOutFiles() const;
    HttpResponse categories(const HttpRequest &request) const;
    HttpResponse resources(const HttpRequest &request) const;
    bool signedIn(const HttpRequest &request) const;

    QString m_folder;
    UserForToken m_userForToken;
};
