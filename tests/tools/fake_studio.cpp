// Stands in for the studio under the run command. It signs in to the web
// service the run command points it at, as the sign-in window does, opens the
// help and support pages the run command named, and appends
// "<pid> <start|restart> <pages> <sign-in>" to $OCUVI_FAKE_STUDIO_REPORT.
// With OCUVI_FAKE_STUDIO_SIGN_OUT=1 a plain start then signs out as the studio
// does: it starts its own program again, detached, with the restart arguments,
// and ends. A restarted one signs in once the one before it has ended, as the
// studio's sign-in window comes after the old studio let go of its lock, and
// stays until it is ended.

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QUrl>

#include <fcntl.h>
#include <sys/file.h>

namespace {

// "pages ok" when every named page answers with HTML.
QString openPages()
{
    QNetworkAccessManager network;
    const QStringList pages = qEnvironmentVariable("OCUVI_SERVICE_PAGES").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &page : pages) {
        QNetworkReply *reply = network.get(QNetworkRequest(QUrl(page.section(QLatin1Char('='), 1))));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        reply->deleteLater();
        const QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString();
        if (reply->error() != QNetworkReply::NoError || !type.startsWith(QLatin1String("text/html")))
            return QStringLiteral("page %1 %2").arg(page, reply->errorString());
    }
    return pages.isEmpty() ? QStringLiteral("no pages") : QStringLiteral("pages ok");
}

QString signIn()
{
    const QUrl address(qEnvironmentVariable("OCUVI_SERVICE_BASE_URL") + QStringLiteral("/api/v1/account/login"));
    const QJsonObject body{{QStringLiteral("account"), QStringLiteral("presenter@localhost")},
                           {QStringLiteral("password"), qEnvironmentVariable("OCUVI_FAKE_STUDIO_PASSWORD")}};
    QNetworkAccessManager network;
    QNetworkRequest request(address);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply *reply = network.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError)
        return QStringLiteral("Sign-in failed: ") + reply->errorString();
    const int code = QJsonDocument::fromJson(reply->readAll()).object().value(QStringLiteral("code")).toInt(-1);
    return code == 0 ? QStringLiteral("signed in") : QStringLiteral("Sign-in failed: code %1").arg(code);
}

void report(const QString &line)
{
    QFile file(qEnvironmentVariable("OCUVI_FAKE_STUDIO_REPORT"));
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(line.toUtf8() + '\n');
}

// Held for the life of the process; the restarted one waits for it. Not
// inherited: the restart must not hold it for its predecessor.
void takeStudioLock()
{
    const QByteArray path = QFile::encodeName(qEnvironmentVariable("OCUVI_FAKE_STUDIO_REPORT")) + ".lock";
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::flock(fd, LOCK_EX);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const bool restarted = arguments.size() == 6 && arguments.at(1) == QLatin1String("restart");
    takeStudioLock();
    report(QStringLiteral("%1 %2 %3, %4")
               .arg(QCoreApplication::applicationPid())
               .arg(restarted ? QStringLiteral("restart") : QStringLiteral("start"), openPages(), signIn()));
    if (restarted)
        return application.exec();
    if (qEnvironmentVariable("OCUVI_FAKE_STUDIO_SIGN_OUT") == QLatin1String("1")) {
        QProcess restart;
        restart.setProgram(QCoreApplication::applicationFilePath());
        restart.setArguments({QStringLiteral("restart"), QStringLiteral("0"), QStringLiteral("0"), QString(),
                              QStringLiteral("0")});
        if (!restart.startDetached())
            return 1;
    }
    return 0;
}
