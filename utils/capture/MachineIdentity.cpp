#include "MachineIdentity.h"

#include "platform/FileQuarantine.h"
#include "platform/UserFolders.h"

#include <QDebug>
#include <QFileInfo>
#include <QSettings>
#include <QUuid>

namespace {

const QString kIdKey = QStringLiteral("id");
constexpr int kUuidLength = 36;

QString readStoredId(const QString &iniPath)
{
    QSettings settings(iniPath, QSettings::IniFormat);
    const QString text = settings.value(kIdKey).toString();
    if (settings.status() != QSettings::FormatError)
        return text;
    FileQuarantine::keepAside(iniPath);
    return QString();
}

QString storeNewId(const QString &iniPath)
{
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    UserFolders::ensure(QFileInfo(iniPath).absolutePath());
    QSettings settings(iniPath, QSettings::IniFormat);
    settings.setValue(kIdKey, id);
    settings.sync();
    if (settings.status() != QSettings::NoError)
        qWarning("cannot store the machine identity in %s; a new one is made at the next start",
                 qPrintable(iniPath));
    return id;
}

} // namespace

QString MachineIdentity::loadOrCreate(const QString &iniPath)
{
    const QString stored = readStoredId(iniPath);
    if (isValid(stored))
        return stored;
    qInfo().noquote() << "invalid machineUniqueId" << stored.left(kUuidLength * 2);
    const QString id = storeNewId(iniPath);
    qInfo().noquote() << "new machineUniqueId" << id;
    return id;
}

bool MachineIdentity::isValid(const QString &text)
{
    return text.size() == kUuidLength && !QUuid::fromString(text).isNull();
}
