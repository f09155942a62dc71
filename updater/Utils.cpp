/*
 * Static helpers behind the updater's language choice, file checks, unpacking, cleanup and error
 * texts, with small constant tables for the lookups. Process killing, copying, logging, log upload
 * and archive extraction are handed on to their own classes, while digests, names and addresses
 * are worked out here. Failure comes back as false or an empty value, so callers have to test
 * results. Settings are loaded at the moment of use, in homePage() and uncompress(), and not kept
 * between calls.
 */
#include "Utils.h"

#include "FailedLogUpload.h"
#include "FileCopy.h"
#include "ProcessKiller.h"
#include "UpdaterLog.h"
#include "UpdaterSettings.h"

#include "installkit/ArchiveExtractor.h"

#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QUrl>

namespace {

// Pairs a network error with its untranslated message; networkErrorText() searches these pairs and
// translates only the one it returns.
struct ErrorText
{
    QNetworkReply::NetworkError code;
    const char *text;
};

// The texts are only marked for translation here, because a constant table is built before a
// translator can be installed. Their context "Utils" has to match the one tr() uses in this class,
// or the lookup would fall back to English. A reply ended through abort() carries
// OperationCanceledError, so the user reads "Reply timeout" for it. Codes without a row get the
// caller's fallback.
const ErrorText kErrorTexts[] = {
    {QNetworkReply::ConnectionRefusedError,
     QT_TRANSLATE_NOOP("Utils", "The remote server refused the connection (the server is not accepting requests)")},
    {QNetworkReply::RemoteHostClosedError,
     QT_TRANSLATE_NOOP("Utils", "The remote server closed the connection prematurely, before the entire reply was "
                                "received and processed")},
    {QNetworkReply::HostNotFoundError, QT_TRANSLATE_NOOP("Utils", "The remote host name was not found (invalid hostname)")},
    {QNetworkReply::TimeoutError, QT_TRANSLATE_NOOP("Utils", "The connection to the remote server timed out")},
    {QNetworkReply::OperationCanceledError, QT_TRANSLATE_NOOP("Utils", "Reply timeout")},
    {QNetworkReply::SslHandshakeFailedError,
     QT_TRANSLATE_NOOP("Utils", "The update host is not trusted: its certificate could not be verified, so nothing "
                                "was downloaded from it.")},
    {QNetworkReply::TemporaryNetworkFailureError,
     QT_TRANSLATE_NOOP("Utils", "The connection was broken due to disconnection from the network, however the system "
                                "has initiated roaming to another access point. The request should be resubmitted and "
                                "will be processed as soon as the connection is re-established.")},
    {QNetworkReply::NetworkSessionFailedError,
     QT_TRANSLATE_NOOP("Utils", "The connection was broken due to disconnection from the network or failure to start "
                                "the network.")},
    {QNetworkReply::BackgroundRequestNotAllowedError,
     QT_TRANSLATE_NOOP("Utils", "The background request is not currently allowed due to platform policy.")},
    {QNetworkReply::ProxyConnectionRefusedError,
     QT_TRANSLATE_NOOP("Utils", "The connection to the proxy server was refused (the proxy server is not accepting "
                                "requests)")},
    {QNetworkReply::ProxyConnectionClosedError,
     QT_TRANSLATE_NOOP("Utils", "The proxy server closed the connection prematurely, before the entire reply was "
                                "received and processed")},
    {QNetworkReply::ProxyNotFoundError,
     QT_TRANSLATE_NOOP("Utils", "The proxy host name was not found (invalid proxy hostname)")},
    {QNetworkReply::ProxyTimeoutError,
     QT_TRANSLATE_NOOP("Utils", "The connection to the proxy timed out or the proxy did not reply in time to the "
                                "request sent")},
    {QNetworkReply::ProxyAuthenticationRequiredError,
     QT_TRANSLATE_NOOP("Utils", "The proxy requires authentication in order to honour the request but did not accept "
                                "any credentials offered (if any)")},
    {QNetworkReply::ContentAccessDenied,
     QT_TRANSLATE_NOOP("Utils", "The access to the remote content was denied (similar to HTTP error 401)")},
    {QNetworkReply::ContentOperationNotPermittedError,
     QT_TRANSLATE_NOOP("Utils", "The operation requested on the remote content is not permitted")},
    {QNetworkReply::ContentNotFoundError,
     QT_TRANSLATE_NOOP("Utils", "The remote content was not found at the server (similar to HTTP error 404)")},
    {QNetworkReply::AuthenticationRequiredError,
     QT_TRANSLATE_NOOP("Utils", "The remote server requires authentication to serve the content but the credentials "
                                "provided were not accepted (if any)")},
    {QNetworkReply::ContentReSendError,
     QT_TRANSLATE_NOOP("Utils", "The request needed to be sent again, but this failed for example because the upload "
                                "data could not be read a second time.")},
    {QNetworkReply::ContentConflictError,
     QT_TRANSLATE_NOOP("Utils", "The request could not be completed due to a conflict with the current state of the "
                                "resource.")},
    {QNetworkReply::ContentGoneError,
     QT_TRANSLATE_NOOP("Utils", "The requested resource is no longer available at the server.")},
    {QNetworkReply::ProtocolUnknownError,
     QT_TRANSLATE_NOOP("Utils", "The Network Access API cannot honor the request because the protocol is not known")},
    {QNetworkReply::ProtocolInvalidOperationError,
     QT_TRANSLATE_NOOP("Utils", "The requested operation is invalid for this protocol")},
    {QNetworkReply::ProtocolFailure,
     QT_TRANSLATE_NOOP("Utils", "A breakdown in protocol was detected (parsing error, invalid or unexpected responses, "
                                "etc.)")},
    {QNetworkReply::InternalServerError,
     QT_TRANSLATE_NOOP("Utils", "The server encountered an unexpected condition which prevented it from fulfilling "
                                "the request.")},
    {QNetworkReply::OperationNotImplementedError,
     QT_TRANSLATE_NOOP("Utils", "The server does not support the functionality required to fulfill the request.")},
    {QNetworkReply::ServiceUnavailableError,
     QT_TRANSLATE_NOOP("Utils", "The server is unable to handle the request at this time.")},
};

// The codes of the translation files, in the order the updater knows them.
const char *const kTranslationCodes[] = {"zh", "zh-tw", "es", "ja", "ko", "vi", "ar", "id", "hu", "fr", "ru", "pt"};

// Maps a Qt language to an updater code where the language alone decides, whatever the country.
struct LanguageCode
{
    QLocale::Language language;
    const char *code;
};

// Chinese has no row because its code depends on the country, which languageOf() settles first. A
// new language needs a row here as well as a code in kTranslationCodes, otherwise it is either
// never picked or has no file.
const LanguageCode kLanguageCodes[] = {
    {QLocale::Spanish, "es"}, {QLocale::Japanese, "ja"},   {QLocale::Korean, "ko"},
    {QLocale::Vietnamese, "vi"}, {QLocale::Arabic, "ar"},   {QLocale::Indonesian, "id"},
    {QLocale::Hungarian, "hu"}, {QLocale::French, "fr"},    {QLocale::Russian, "ru"},
    {QLocale::Portuguese, "pt"},
};

// Strips every leading and trailing '/' and '\'; a piece of nothing else stays whole.
QString trimmedPiece(const QString &piece)
{
    auto isSeparator = [](QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\'); };
    int start = 0;
    int end = piece.size();
    while (start < end && isSeparator(piece.at(start)))
        ++start;
    while (end > start && isSeparator(piece.at(end - 1)))
        --end;
    // The two indexes meet only when nothing but separators was found, or the piece was empty. So
    // "/a/b/" becomes "a/b", keeping the inner separator, while "//" comes back as "//".
    return start == end ? piece : piece.mid(start, end - start);
}

} // namespace

void Utils::enableHighDpi()
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    // Keeps fractional factors as the platform reports them: a 150 % screen is drawn at 1.5
    // instead of being rounded to a whole factor.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

QString Utils::systemLanguage()
{
    return languageOf(QLocale::system());
}

QString Utils::languageOf(const QLocale &locale)
{
    // Chinese is settled by country before the table is searched: China gives "zh", Taiwan
    // "zh-tw", and other places, such as Hong Kong, fall to "en".
    if (locale.language() == QLocale::Chinese) {
        if (locale.country() == QLocale::China)
            return QStringLiteral("zh");
        if (locale.country() == QLocale::Taiwan)
            return QStringLiteral("zh-tw");
        return QStringLiteral("en");
    }
    for (const LanguageCode &entry : kLanguageCodes) {
        // The country plays no part here, so Brazilian and European Portuguese both give "pt".
        if (entry.language == locale.language())
            return QLatin1String(entry.code);
    }
    return QStringLiteral("en");
}

QString Utils::translationFile(const QString &code)
{
    // The comparison is exact, so "ZH" finds nothing. "en" is not in the list either and yields an
    // empty path, which leaves the English source texts in use.
    for (const char *known : kTranslationCodes) {
        if (code == QLatin1String(known))
            return QStringLiteral(":/trans/lumetracam/trans/%1.qm").arg(code);
    }
    return QString();
}

void Utils::installLogFile(const QString &path)
{
    UpdaterLog::install(path);
}

QString Utils::platformName(const QString &)
{
    return QStringLiteral("linux");
}

QString Utils::argumentValue(const QString &text)
{
    // Splitting "*abc*" gives "", "abc" and "", so the value is "abc"; "a*b" gives "b". Without a
    // star there is a single piece and the text passes through. A lone "*" yields an empty value.
    const QStringList pieces = text.split(QLatin1Char('*'));
    return pieces.size() < 2 ? text : pieces.at(1);
}

QUrl Utils::homePage(const QString &code)
{
    const UpdaterSettings settings = UpdaterSettings::load();
    // Only the exact code "zh" selects the Chinese page; "zh-tw" goes to the international one.
    const QUrl page(code == QLatin1String("zh") ? settings.homePageChina : settings.homePageInternational);
    return page.isValid() && page.scheme() == QLatin1String("https") ? page : QUrl();
}

bool Utils::openWebsite(const QString &, const QString &code)
{
    const QUrl page = homePage(code);
    if (page.isEmpty()) {
        qDebug() << "open website: no https home page is set";
        return false;
    }
    // True means that the desktop accepted the request, not that a page was shown.
    return QDesktopServices::openUrl(page);
}

void Utils::killProcesses(const QStringList &names, const QString &installFolder)
{
    ProcessKiller::killProcesses(names, installFolder);
}

// Shared by both digest functions. The file is fed to the hash through the device in blocks, so
// even a package of several gigabytes is never held in memory whole.
QByteArray Utils::fileDigest(const QString &path, QCryptographicHash::Algorithm algorithm)
{
    QFile file(path);
    // The isFile() test keeps folders out and comes before the open, so a missing path ends here
    // too.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(algorithm);
    // A read that breaks off midway must not yield the digest of a partial file, hence the check
    // of the file's error state after hashing.
    if (!hash.addData(&file) || file.error() != QFileDevice::NoError)
        return QByteArray();
    return hash.result().toHex();
}

QByteArray Utils::fileMd5(const QString &path)
{
    return fileDigest(path, QCryptographicHash::Md5);
}

QByteArray Utils::fileSha256(const QString &path)
{
    return fileDigest(path, QCryptographicHash::Sha256);
}

bool Utils::digestMatches(const QByteArray &expected, const QByteArray &actual)
{
    // The two sides may differ in case because toHex() writes lower case while an expected value
    // can come in upper case. Without the empty test, a missing expected digest would equal the
    // empty digest of an unreadable file.
    return !expected.isEmpty() && expected.toLower() == actual.toLower();
}

QString Utils::findFileByMd5(const QString &folder, const QByteArray &md5)
{
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    QString found;
    // There is no early exit, because a later match replaces an earlier one: with equal contents
    // in "a.zip" and "B.zip", the result is "B.zip". The cost is that every listed file is hashed.
    // Unreadable files give an empty digest and so never match.
    for (const QFileInfo &file : files) {
        if (digestMatches(md5, fileMd5(file.filePath())))
            found = folder + QLatin1Char('/') + file.fileName();
    }
    return found;
}

// Through the shared extraction core: every entry is checked to stay below
// the target before anything is written, and the unpacked size is capped.
bool Utils::uncompress(const QString &archive, const QString &target)
{
    qDebug() << "===uncommpressing===" << archive << target;
    if (!QFileInfo(archive).isFile())
        return false;
    ArchiveExtractor::Options options;
    // The cap comes from the settings and bounds what the archive may expand to, independently of
    // the archive's own size.
    options.sizeCap = quint64(UpdaterSettings::load().maxUnpackedBytes);
    const ArchiveExtractor::Result result = ArchiveExtractor::extract(archive, target, options);
    if (result.ok)
        qDebug() << "===uncommpress success===" << archive << target;
    else
        qDebug() << "===uncommpress faild===" << archive << target << result.error;
    return result.ok;
}

bool Utils::copyFile(const QString &source, const QString &destination)
{
    return FileCopy::copyFile(source, destination);
}

bool Utils::copyDir(const QString &source, const QString &destination)
{
    return FileCopy::copyDir(source, destination);
}

void Utils::removeStaleFiles(const QString &folder)
{
    if (!QFileInfo(folder).isDir())
        return;
    // Links are left out of the listing, and without FollowSymlinks the iterator does not descend
    // through linked folders, so deletion stays inside the real tree. Hidden files are included.
    QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        // suffix() is the part after the last dot: "core.so.updater2" gives "updater2" and is
        // deleted, while "updater.log" gives "log" and stays. The match is case-sensitive.
        const QString suffix = files.fileInfo().suffix();
        // The result of remove() is not looked at; a file that cannot be deleted stays and the
        // sweep goes on.
        if (suffix == QLatin1String("patch") || suffix.startsWith(QLatin1String("updater")))
            QFile::remove(path);
    }
}

bool Utils::removeDir(const QString &folder)
{
    // A folder that does not exist counts as removed. If an entry cannot be deleted, Qt goes on
    // with the others and returns false at the end.
    return QDir(folder).removeRecursively();
}

QString Utils::joinUrlPath(const QStringList &pieces)
{
    QString joined;
    for (const QString &piece : pieces) {
        if (piece.isEmpty())
            continue;
        joined += trimmedPiece(piece) + QLatin1Char('/');
    }
    // Drops the separator after the last piece; on an empty result chop() does nothing.
    joined.chop(1);
    return joined;
}

void Utils::uploadFailedLog(const QString &logFilePath)
{
    FailedLogUpload::upload(logFilePath);
}

QString Utils::networkErrorText(QNetworkReply::NetworkError code, const QString &fallback)
{
    for (const ErrorText &entry : kErrorTexts) {
        // The text is translated at the time of the call, so it follows the translator installed
        // by then.
        if (entry.code == code)
            return tr(entry.text);
    }
    return fallback;
}

QString Utils::downloadFileName(const QUrl &url)
{
    // Only the path is used, so a query never becomes part of the name. Staying encoded keeps
    // "b%2Fc.zip" one segment; decoded, it would turn into "b/c.zip" and point into a subfolder.
    const QString encoded = url.path(QUrl::FullyEncoded);
    // Section -1 is what follows the last '/', so a path ending in '/' gives an empty name, which
    // is refused below.
    const QString name = encoded.section(QLatin1Char('/'), -1);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('\\')))
        return QString();
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return QString();
    }
    return name;
}
