/*
 * Looks up the effective user in the password database and derives a salted hash from the
 * machine-id file.
 */
#include "HostIdentity.h"

#include <QCryptographicHash>
#include <QFile>

#include <pwd.h>
#include <unistd.h>

QString HostIdentity::userName()
{
    // USER is asked only when the database has no entry or an empty name.
    if (const passwd *entry = getpwuid(geteuid()); entry && entry->pw_name && *entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return qEnvironmentVariable("USER");
}

uint HostIdentity::userId()
{
    return geteuid();
}

QString HostIdentity::machineIdHash()
{
    // The order matters: the first file with a usable id decides the hash, and an empty one is
    // passed over.
    for (const char *path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        const QString hash = machineIdHashFrom(QString::fromLatin1(path));
        if (!hash.isEmpty())
            return hash;
    }
    return QString();
}

QString HostIdentity::machineIdHashFrom(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // A machine-id is one short line; anything longer is not one.
    const QByteArray id = file.read(256).trimmed();
    if (id.isEmpty())
        return QString();
    // Changing the salt would change the hash of every machine.
    const QByteArray salted = QByteArrayLiteral("ocuvi-machine:") + id;
    return QString::fromLatin1(QCryptographicHash::hash(salted, QCryptographicHash::Sha256).toHex());
}
