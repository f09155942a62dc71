#pragma once

#include <QHash>
#include <QString>

class SecretStore;

// Keeps the secrets of saved IP cameras out of "webcam.ini": the account, the
// password and the user and password inside the address live in the secret
// store under the user, the camera id and the field, and the file holds a
// marker in their place (for the address, the marker and the address without
// them). A plain value, as older files hold, is taken as it is. Nothing of a
// secret is ever logged. Other per-user files with secrets (the stream keys
// of the stream settings) use it under a scope of their own.
class WebCamSecrets
{
public:
    enum class Field { Account, Password, Url };

    // userKey keeps the cameras of two users of one desktop apart.
    // scope names the file's kind in the secret store's keys and the logs,
    // owner what one id stands for in the logs.
    WebCamSecrets(SecretStore *store, QString userKey, QString scope = QStringLiteral("webcam"),
                  QString owner = QStringLiteral("camera"));

    // The text for the file. A value the secret store cannot keep for good is
    // written empty (an address without its user and password), with a
    // warning naming the camera and the field.
    QString protect(const QString &id, Field field, const QString &value);
    // The value of a text of the file. A marker whose secret cannot be read
    // (a file copied from another account) gives an empty value (an address
    // without user and password), with a log line naming the camera and field.
    QString unprotect(const QString &id, Field field, const QString &stored);
    void forget(const QString &id);

private:
    QString key(const QString &id, Field field) const;

    SecretStore *const m_store;
    const QString m_strUserKey;
    const QString m_strScope;
    const QString m_strOwner;
    // What this run wrote or read, so a save writes only what changed.
    QHash<QString, QString> m_known;
};
