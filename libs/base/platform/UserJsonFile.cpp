#include "UserJsonFile.h"

#include "FileQuarantine.h"

#include <QDebug>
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

std::optional<QJsonObject> UserJsonFile::readObject(const QString &path, KeepAside keepAside, Status *status)
{
    const ReadResult stored = read(path, keepAside);
    if (status)
        *status = stored.status;
    switch (stored.status) {
    case Status::Ok:
        return stored.document.object();
    case Status::Missing:
        return std::nullopt;
    case Status::Unreadable:
        qInfo() << "The local json file open failed.";
        return std::nullopt;
    case Status::Empty:
    case Status::Broken:
        qInfo() << "parse json error";
        return std::nullopt;
    }
    return std::nullopt;
}

bool UserJsonFile::write(const QString &path, const QByteArray &bytes, QFileDevice::Permissions permissions,
                         QString *errorString)
{
    return writeBytes(path, bytes.constData(), bytes.size(), permissions, ContinueCheck(), errorString)
        == WriteStatus::Written;
}

UserJsonFile::WriteStatus UserJsonFile::write(const QString &path, const char *data, qint64 size,
                                              const ContinueCheck &mayContinue, QString *errorString)
{
    return writeBytes(path, data, size, QFileDevice::Permissions(), mayContinue, errorString);
}

bool UserJsonFile::writeLogged(const QString &path, const char *data, qint64 size, const char *what)
{
    QString error;
    const WriteStatus status = write(path, data, size, ContinueCheck(), &error);
    if (status == WriteStatus::OpenFailed)
        qDebug() << "The json file open failed.";
    else if (status != WriteStatus::Written)
        qInfo() << qPrintable(QStringLiteral("saving %1 failed:").arg(QLatin1String(what))) << error;
    return status == WriteStatus::Written;
}

UserJsonFile::WriteStatus UserJsonFile::writeBytes(const QString &path, const char *data, qint64 size,
                                                   QFileDevice::Permissions permissions,
                                                   const ContinueCheck &mayContinue, QString *errorString)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (errorString)
            *errorString = file.errorString();
        return WriteStatus::OpenFailed;
    }
    if (permissions)
        file.setPermissions(permissions);
    if (mayContinue && !mayContinue()) {
        file.cancelWriting();
        return WriteStatus::Stopped;
    }
    // Qt 5's commit() drops an error from flushing its buffer and would put a
    // cut-short file in place, so the flush is checked first.
    if (file.write(data, size) == size && file.flush() && (!mayContinue || mayContinue()) && file.commit())
        return WriteStatus::Written;
    if (errorString)
        *errorString = file.errorString();
    file.cancelWriting();
    return WriteStatus::CommitFailed;
}
