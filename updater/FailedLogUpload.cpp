#include "FailedLogUpload.h"

#include "ExtractArguments.h"
#include "UpdaterSettings.h"
#include "VyoNetworkAccessManager.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QUrl>

#include <pwd.h>
#include <unistd.h>

namespace {

constexpr char kRedacted[] = "[redacted]";

QHttpPart formPart(const QByteArray &name, const QByteArray &body, const QByteArray &extra = QByteArray())
{
    QHttpPart part;
    part.setRawHeader("Content-Disposition", "form-data; name=\"" + name + "\"" + extra);
    part.setBody(body);
    return part;
}

QString loginName()
{
    const passwd *entry = getpwuid(getuid());
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString();
}

// host or host:port, nothing that could change the path.
QUrl serviceUrl(const QString &host)
{
    static const QRegularExpression form(QStringLiteral("^[A-Za-z0-9.-]+(:[0-9]{1,5})?$"));
    if (!form.match(host).hasMatch())
        return QUrl();
    return QUrl(QStringLiteral("https://%1/api/file.api.php?action=putFailedData").arg(host));
}

QByteArray logTail(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    if (file.size() > FailedLogUpload::MaxLogBytes)
        file.seek(file.size() - FailedLogUpload::MaxLogBytes);
    return file.read(FailedLogUpload::MaxLogBytes);
}

} // namespace

QByteArray FailedLogUpload::key(const QString &signWord, const QByteArray &time)
{
    return QCryptographicHash::hash(signWord.toUtf8() + time, QCryptographicHash::Md5).toHex();
}

QByteArray FailedLogUpload::redacted(const QByteArray &log, const QStringList &secrets)
{
    QString text = QString::fromLocal8Bit(log);
    QStringList longestFirst = secrets;
    longestFirst.removeAll(QString());
    std::sort(longestFirst.begin(), longestFirst.end(),
              [](const QString &a, const QString &b) { return a.size() > b.size(); });
    for (const QString &secret : qAsConst(longestFirst))
        text.replace(secret, QLatin1String(kRedacted));
    static const QRegularExpression email(QStringLiteral("[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+"));
    text.replace(email, QLatin1String(kRedacted));
    return text.toLocal8Bit();
}

void FailedLogUpload::upload(const QString &logFilePath)
{
    qDebug() << "========upload Log========";
    const UpdaterSettings settings = UpdaterSettings::load();
    const QUrl url = serviceUrl(settings.fileServiceHost);
    if (url.isEmpty() || settings.failedLogSignWord.isEmpty()) {
        qDebug() << "upload Log: no file service or signing constant is set";
        return;
    }
    const ExtractArguments *arguments = ExtractArguments::instance();
    QStringList secrets{arguments->autoLoginUrl, arguments->userName, loginName()};
    if (!arguments->autoLoginUrl.isEmpty())
        secrets.append(QUrl::fromPercentEncoding(arguments->autoLoginUrl.toUtf8()));
    const QByteArray time = QByteArray::number(quint32(QDateTime::currentSecsSinceEpoch()));

    auto *form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    form->append(formPart("key", key(settings.failedLogSignWord, time)));
    form->append(formPart("timestamp", time));
    form->append(formPart("save_name", QFileInfo(logFilePath).fileName().toLatin1()));
    form->append(formPart("save_data", redacted(logTail(logFilePath), secrets), ";filename=\"text.txt\""));

    VyoNetworkAccessManager manager;
    manager.setAllowedOrigin(url);
    QNetworkRequest request(url);
    request.setTransferTimeout(TimeoutMs);
    QNetworkReply *reply = manager.post(request, form);
    form->setParent(reply);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    qDebug() << reply->readAll().left(1024);
    reply->deleteLater();
}
