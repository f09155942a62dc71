#pragma once

#include <QByteArray>
#include <QString>

// Sends a failed run's log file to the maker's file service
// (https://<fileServiceHost>/api/file.api.php?action=putFailedData) as a
// multipart form: key, timestamp, save_name, save_data. The key is the MD5 of
// the signing constant followed by the time; the constant is a setting and is
// never logged. The log goes out with the user's names, e-mail addresses and
// the sign-in address replaced by "[redacted]". Blocks its caller in a local
// event loop until the reply ends; the outcome changes nothing.
class FailedLogUpload
{
public:
    static constexpr qint64 MaxLogBytes = 4 * 1024 * 1024;
    static constexpr int TimeoutMs = 60000;

    static void upload(const QString &logFilePath);

    // The log text as it is sent.
    static QByteArray redacted(const QByteArray &log, const QStringList &secrets);
    // MD5 hex of the constant's UTF-8 bytes followed by the decimal time.
    static QByteArray key(const QString &signWord, const QByteArray &time);
};
