#pragma once

#include "studiodesk/share/WebCamSecrets.h"

#include <QList>
#include <QString>

class SecretStore;

// One stream service of the stream settings; the add entry is the
// pseudo-service that ends the list while it holds fewer than six.
struct LiveOptionInfo
{
    QString name;
    QString serverAddr;
    QString key;
    bool bAddBtn = false;
};

// "liveoptionsinfo.ini" of the user's cache folder: the services and the
// chosen one. Stream keys live in the secret store, the file holding a marker
// in their place; a key the store cannot keep is written empty and lasts only
// in memory. Entries without a name are dropped and the list is cut to six
// services on reading, so rows and entries line up. Main thread.
class LiveOptionFile
{
public:
    static constexpr int MaxServices = 6;

    struct Contents
    {
        QList<LiveOptionInfo> options;   // empty when nothing usable was read
        int currentIndex = 0;
    };

    LiveOptionFile(QString path, SecretStore *store, const QString &userKey);

    QString path() const { return m_strPath; }
    Contents load();
    // False when the file kept its old content.
    bool save(const QList<LiveOptionInfo> &options, int currentIndex);

private:
    const QString m_strPath;
    WebCamSecrets m_secrets;
};
