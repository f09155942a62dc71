/*
 * Reads and replaces small JSON files so that a caller gets either a parsed document or a status
 * that says why there is none. read() goes from an existence check through a size-limited read to
 * parsing, and readObject() narrows its result to the root object. Every writing method ends in
 * writeBytes(), which fills a temporary file and swaps it in at the commit, so a failure before
 * that leaves the old content in place.
 */
#include "UserJsonFile.h"

#include "FileQuarantine.h"
#include "RegularFile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

// A FIFO or device in a file's place would hang the reader or feed it without
// end: only a regular file is read, up to a size no file of the product comes
// near. Empty text: the file was read.
QString readRegular(const QString &path, QByteArray *bytes)
{
    const RegularFile::Result read = RegularFile::read(path, UserJsonFile::MaxBytes, bytes);
    // Only a refusal is logged here; any other failure reaches the caller through the returned
    // reason alone.
    if (read.status == RegularFile::Status::Refused)
        qWarning().noquote() << "UserJsonFile:" << path << "not read:" << read.reason;
    return read.reason;
}

} // namespace

UserJsonFile::ReadResult UserJsonFile::read(const QString &path, KeepAside keepAside)
{
    ReadResult result;
    // The result starts out as Missing, so it can be returned as it is. A link whose target is
    // gone counts as missing too, because exists() follows links.
    if (!QFile::exists(path))
        return result;
    const QString refusal = readRegular(path, &result.bytes);
    if (!refusal.isEmpty()) {
        result.status = Status::Unreadable;
        result.errorString = refusal;
        result.bytes.clear();
        if (keepAside.testFlag(KeepUnreadable))
            FileQuarantine::keepAside(path);
        return result;
    }
    QJsonParseError error;
    result.document = QJsonDocument::fromJson(result.bytes, &error);
    if (error.error == QJsonParseError::NoError) {
        result.status = Status::Ok;
        return result;
    }
    result.errorString = error.errorString();
    // Empty text does not parse either, so both cases arrive here and the byte count tells them
    // apart. A file of nothing but spaces has bytes and is therefore Broken, which KeepEmpty does
    // not cover.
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
    // Empty permissions make writeBytes() skip its setPermissions() call.
    return writeBytes(path, data, size, QFileDevice::Permissions(), mayContinue, errorString);
}

bool UserJsonFile::writeLogged(const QString &path, const char *data, qint64 size, const char *what,
                               QString *errorString)
{
    // The reason is collected locally so that the log has it even when the caller passes no
    // errorString. A caller's string is overwritten on success too, with empty text.
    QString error;
    const WriteStatus status = write(path, data, size, ContinueCheck(), &error);
    if (errorString)
        *errorString = error;
    if (status == WriteStatus::OpenFailed)
        qWarning().noquote() << "The json file open failed." << path << ":" << error;
    else if (status != WriteStatus::Written)
        qWarning().noquote() << QStringLiteral("saving %1 failed:").arg(QLatin1String(what)) << path << ":" << error;
    return status == WriteStatus::Written;
}

// A save still under way has a temporary file of the same form, so this must not run while
// anything is saving to the path.
void UserJsonFile::removeSaveLeftovers(const QString &path)
{
    const QFileInfo target(path);
    // FileQuarantine's copy has a name of the same form, and is kept.
    const QString keptAside = QFileInfo(FileQuarantine::keptAsidePath(path)).fileName();
    // For a.json this matches a.json.aB3xY9 but not a.json.old or a.json.aB3xY9.tmp. The name is
    // escaped so that its dots match only dots.
    const QRegularExpression temporaryName(QLatin1Char('^') + QRegularExpression::escape(target.fileName())
                                           + QStringLiteral("\\.[A-Za-z0-9]{6}$"));
    // The wildcard only narrows the listing, and the expression above decides. Hidden is needed
    // for targets whose own name starts with a dot.
    const QFileInfoList candidates =
        target.dir().entryInfoList({target.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &candidate : candidates) {
        if (candidate.isSymLink() || candidate.fileName() == keptAside
            || !temporaryName.match(candidate.fileName()).hasMatch())
            continue;
        if (QFile::remove(candidate.filePath()))
            qInfo().noquote() << "UserJsonFile: removed the leftover of a cut-off save" << candidate.filePath();
        else
            qWarning().noquote() << "UserJsonFile: could not remove the leftover of a cut-off save"
                                 << candidate.filePath();
    }
}

UserJsonFile::WriteStatus UserJsonFile::writeBytes(const QString &path, const char *data, qint64 size,
                                                   QFileDevice::Permissions permissions,
                                                   const ContinueCheck &mayContinue, QString *errorString)
{
    // Until commit() the bytes go to a temporary file, so each early return below leaves the
    // target as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (errorString)
            *errorString = file.errorString();
        return WriteStatus::OpenFailed;
    }
    // Set while the temporary file is still empty, so the content does not lie there under wider
    // permissions first.
    if (permissions)
        file.setPermissions(permissions);
    // An empty function means no check. When the check stops the save, errorString is left
    // untouched, so the caller has to go by the status.
    if (mayContinue && !mayContinue()) {
        file.cancelWriting();
        return WriteStatus::Stopped;
    }
    // Qt 5's commit() drops an error from flushing its buffer and would put a
    // cut-short file in place, so the flush is checked first.
    if (file.write(data, size) != size || !file.flush()) {
        if (errorString)
            *errorString = file.errorString();
        file.cancelWriting();
        return WriteStatus::CommitFailed;
    }
    // Writing may have taken a while, so the answer is asked for again at the last point where the
    // old file can still be kept.
    if (mayContinue && !mayContinue()) {
        file.cancelWriting();
        return WriteStatus::StoppedAfterWrite;
    }
    if (file.commit())
        return WriteStatus::Written;
    if (errorString)
        *errorString = file.errorString();
    return WriteStatus::CommitFailed;
}
