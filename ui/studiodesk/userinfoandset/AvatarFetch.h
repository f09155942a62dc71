#pragma once

#include <QObject>
#include <QString>

namespace VyoEngine {
class WebProxyEngine;
}

// Fetches the signed-in user's avatar picture whenever the session learns a
// new avatar address it holds no picture for, keeps it in the session and
// has the studio redraw the avatars (BridgeConnector::signal_updateAvatarPix).
// A picture that cannot be read, or larger than MaxPixels, leaves the
// session's drawn initial in place. GUI thread only.
class AvatarFetch : public QObject
{
    Q_OBJECT

public:
    static const qint64 MaxPixels = 4096LL * 4096;

    explicit AvatarFetch(QObject *parent);

    // Fetches the session's avatar when it has an address and no picture.
    void fetchIfMissing();

private:
    void onDownloaded(const QByteArray &bytes);

    VyoEngine::WebProxyEngine *m_pDownloader = nullptr;
    QString m_strFetching;   // the address being fetched; empty while idle
};
