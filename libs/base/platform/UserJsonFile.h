#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QJsonDocument>
#include <QString>

// The small JSON files kept per user: every owner reads them with the same
// notion of missing, empty and damaged, and never leaves one half-written.
// Owners log their own lines from the status.
class UserJsonFile
{
public:
    enum class Status { Missing, Empty, Unreadable, Broken, Ok };

    // Which bad files read() moves aside through FileQuarantine. An empty file
    // is a valid "nothing stored" for some owners, so it is asked for apart.
    enum KeepAsideFlag {
        KeepNothing = 0x0,
        KeepBroken = 0x1,
        KeepEmpty = 0x2,
        KeepUnreadable = 0x4,
    };
    Q_DECLARE_FLAGS(KeepAside, KeepAsideFlag)

    struct ReadResult
    {
        Status status = Status::Missing;
        QJsonDocument document;
        QByteArray bytes;
        // Why the file could not be opened or parsed.
        QString errorString;
    };

    static ReadResult read(const QString &path, KeepAside keepAside = KeepNothing);

    // Replaces the file only once every byte is written; permissions, when
    // given, are set before the new file takes the old one's place.
    static bool write(const QString &path, const QByteArray &bytes,
                      QFileDevice::Permissions permissions = QFileDevice::Permissions(),
                      QString *errorString = nullptr);
};

Q_DECLARE_OPERATORS_FOR_FLAGS(UserJsonFile::KeepAside)
