#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QNetworkReply>
#include <QString>
#include <QStringList>
#include <QUrl>

class QLocale;
class QUrl;

// The operations the parts of the updater share. Each runs on its caller's
// thread; only the log keeps state (UpdaterLog).
class Utils
{
    Q_DECLARE_TR_FUNCTIONS(Utils)

public:
    // Before the application object exists.
    static void enableHighDpi();
    // "zh", "zh-tw", "es", ... or "en" (the system locale's language).
    static QString systemLanguage();
    static QString languageOf(const QLocale &locale);
    // The resource path of the translation file of a supported code, else empty.
    static QString translationFile(const QString &code);
    static void installLogFile(const QString &path);
    // The member of the update description this build reads: "linux".
    static QString platformName(const QString &updateAddress);
    // The text between the first and the second "*", or the text unchanged.
    static QString argumentValue(const QString &text);
    // The product's Chinese-language home page for "zh", else the
    // international one (both settings, https only).
    static bool openWebsite(const QString &unused, const QString &code);
    // The official website for the language code ("zh" or another); empty
    // when no https home page is set.
    static QUrl homePage(const QString &code);
    // The current user's processes inside the installation folder (ProcessKiller).
    static void killProcesses(const QStringList &names, const QString &installFolder);

    // Lower-case hex digests of a file's content; empty when it cannot be read.
    static QByteArray fileMd5(const QString &path);
    static QByteArray fileSha256(const QString &path);
    // Digests compare without regard to letter case; an empty one never matches.
    static bool digestMatches(const QByteArray &expected, const QByteArray &actual);
    // The last plain file of the folder (in name order, ignoring case) with that MD5.
    static QString findFileByMd5(const QString &folder, const QByteArray &md5);
    // Unpacks below the target through the shared extraction core
    // (installkit), every entry checked first, the unpacked size capped.
    static bool uncompress(const QString &archive, const QString &target);
    static bool copyFile(const QString &source, const QString &destination);
    static bool copyDir(const QString &source, const QString &destination);
    // Deletes every file below the folder whose last suffix is "patch" or
    // begins with "updater" (what copies moved aside).
    static void removeStaleFiles(const QString &folder);
    static bool removeDir(const QString &folder);
    // The pieces without their leading and trailing '/' and '\', joined by
    // one '/'; empty pieces are skipped.
    static QString joinUrlPath(const QStringList &pieces);
    static void uploadFailedLog(const QString &logFilePath);
    static QString networkErrorText(QNetworkReply::NetworkError code, const QString &fallback);
    // The file name a download is kept under: the address's last path
    // segment as encoded (so an encoded separator stays text); empty when it
    // is missing or a dot-segment, or holds a separator or a control character.
    static QString downloadFileName(const QUrl &url);

private:
    static QByteArray fileDigest(const QString &path, QCryptographicHash::Algorithm algorithm);
};
