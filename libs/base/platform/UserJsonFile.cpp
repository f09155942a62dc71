#include "UserJsonFile.h"

#include "FileQuarantine.h"

#include <QFile>
#include <QJsonParseError>
#include <QSaveFile>

UserJsonFile::ReadResult UserJsonFile::read(const QString &path, KeepAside keepAside)
{
    ReadResult result;
    if (!QFile::exists(path))
        return result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.status = Status::Unreadable;
        result.errorString = file.errorString();
        if (keepAside.testFlag(KeepUnreadable))
            FileQuarantine::keepAside(path);
        return result;
    }
    result.bytes = file.readAll();
    file.close();
    QJsonParseError error;
    result.document = QJsonDocument::fromJson(result.bytes, &error);
    if (error.error == QJsonParseError::NoError) {
        result.status = Status::Ok;
        return result;
    }
    result.errorString = error.errorString();
    result.status = result.bytes.isEmpty() ? Status::Empty : Status::Broken;
    if (keepAside.testFlag(result.status == Status::Empty ? KeepEmpty : KeepBroken))
        FileQuarantine::keepAside(path);
    return result;
}

bool UserJsonFile::write(const QString &path, const QByteArray &bytes, QFileDevice::Permissions permissions,
                         QString *errorString)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (errorString)
            *errorString = file.errorString();
        return false;
    }
    if (permissions)
        file.setPermissions(permissions);
    // Qt 5's commit() drops an error from flushing its buffer and would put a
    // cut-short file in place, so the flush is checked first.
    if (file.write(bytes) == bytes.size() && file.flush() && file.commit())
        return true;
    if (errorString)
        *errorString = file.errorString();
    file.cancelWriting();
    return false;
}
