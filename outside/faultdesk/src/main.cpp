// The log uploader's stand-in: holds the upload lock while one folder is
// posted to the service, then ends.
#include "LogPacker.h"

#include "platform/NamedLock.h"

#include <QCoreApplication>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcessEnvironment>
#include <QTextStream>
#include <QUrl>

#include <cstdio>
#include <unistd.h>

namespace {

// Counted without the program name, so the positions used below run from 0 to 9.
constexpr int kArgumentCount = 10;
// 983040 bytes for the whole body: preamble and header lines count as well as file contents.
constexpr qint64 kBudgetBytes = 960 * 1024;
constexpr int kTransferTimeoutMs = 60000;
constexpr int kLockWaitMs = 10000;

struct Credentials
{
    QByteArray token;
    QByteArray secret;
};

// The environment of the crash path first, else two lines of standard input.
Credentials readCredentials()
{
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The token variable alone decides the source: if it is set without the secret, the secret
    // stays empty and standard input is not read.
    if (environment.contains(QStringLiteral("OCUVI_FAULTDESK_TOKEN")))
        return {environment.value(QStringLiteral("OCUVI_FAULTDESK_TOKEN")).toUtf8(),
                environment.value(QStringLiteral("OCUVI_FAULTDESK_SECRET")).toUtf8()};
    // On a terminal readLine() would wait for someone to type, so the credentials stay empty
    // instead.
    if (isatty(STDIN_FILENO))
        return {};
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return {};
    Credentials credentials;
    // The token must be the first line and the secret the second; trimmed() takes off the line
    // ends.
    credentials.token = input.readLine(4096).trimmed();
    credentials.secret = input.readLine(4096).trimmed();
    return credentials;
}

void say(const QString &text)
{
    std::fprintf(stderr, "faultdesk: %s\n", qPrintable(text));
}

} // namespace

// Ends with 2 for bad arguments, 1 when the lock or the upload fails, and 0 only after an HTTP
// 200.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() != kArgumentCount) {
        say(QStringLiteral("expected %1 arguments, got %2").arg(kArgumentCount).arg(arguments.size()));
        return 2;
    }
    const QUrl address(arguments.at(5));
    if (!address.isValid() || (address.scheme() != QLatin1String("https") && address.scheme() != QLatin1String("http"))) {
        // User info and query can carry credentials, so they are kept out of the message.
        say(QStringLiteral("not an http(s) address: %1").arg(address.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery)));
        return 2;
    }
    // In the user's own runtime folder: a fixed name in the shared temporary
    // folder would let any other user hold every upload off.
    NamedLock lock(QStringLiteral("lmtrlogfile"));
    if (!lock.lock(kLockWaitMs)) {
        say(QStringLiteral("another upload holds the lock"));
        return 1;
    }
    const Credentials credentials = readCredentials();
    // The empty line at the end parts these fields from the first file header.
    const QByteArray preamble = QStringLiteral("app: %1\nsystem: %2\nuser: %3\nphone: %4\nkind: %5\n\n")
                                    .arg(arguments.at(1), arguments.at(2), arguments.at(3), arguments.at(4),
                                         arguments.at(6))
                                    .toUtf8();
    const QByteArray body = LogPacker::pack(arguments.at(7), preamble, kBudgetBytes);

    QNetworkAccessManager network;
    QNetworkRequest request(address);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/plain; charset=utf-8"));
    request.setRawHeader("x-ocuvi-access-token", credentials.token);
    request.setRawHeader("x-ocuvi-login-secret", credentials.secret);
    request.setRawHeader("x-ocuvi-device", arguments.at(9).toUtf8());
    // A stalled transfer is aborted after this time, which also emits finished and so ends the
    // event loop below.
    request.setTransferTimeout(kTransferTimeoutMs);
    QNetworkReply *reply = network.post(request, body);
    QObject::connect(reply, &QNetworkReply::finished, &app, &QCoreApplication::quit);
    app.exec();
    // Without an answer from the server the attribute is invalid and gives 0.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Any status but 200 counts as a failure, even another success code such as 204.
    if (reply->error() != QNetworkReply::NoError || status != 200) {
        say(QStringLiteral("upload refused or failed: HTTP %1, %2").arg(status).arg(reply->errorString()));
        return 1;
    }
    say(QStringLiteral("uploaded %1 bytes").arg(body.size()));
    return 0;
}
