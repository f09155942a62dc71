/*
 * Turns the text naming a recording's or push's destination into OutputTarget entries, or into an
 * error code when it is refused. A single address and a JSON array of channels both end in
 * makeOutput, which checks the address, merges the credentials and collects what logs must hide; a
 * local path has to pass isUsersPlainFile first. Channels are appended as they are accepted, so a
 * refusal halfway through an array leaves the earlier outputs and secrets in the caller's lists.
 */
#include "RecorderTargets.h"

#include "FfmpegLogFilter.h"
#include "VyoAirPlayerTypes.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QtDebug>

#include <sys/stat.h>
#include <unistd.h>

namespace RecorderTargets {

namespace {

struct Channel
{
    QString url;
    QString id;
    QString user;
    QString password;
};

int makeOutput(const Channel &channel, QVector<OutputTarget> *outputs, QStringList *secrets)
{
    // StrictMode makes a malformed address invalid, where the tolerant default would try to repair
    // it.
    QUrl url(channel.url.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("rtmp") && scheme != QLatin1String("rtmps")))
        return VyoCameraErrorPushTarget;
    url.setScheme(scheme);
    // A user name or password given beside the address replaces the one inside it; an empty one
    // leaves the address as it is.
    if (!channel.user.isEmpty())
        url.setUserName(channel.user);
    if (!channel.password.isEmpty())
        url.setPassword(channel.password);
    // Everything past the application is the stream key.
    const QStringList path = url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // With the path /live/abc/def the secret is "abc/def"; a path of one part holds no key and
    // adds nothing.
    if (path.size() > 1)
        secrets->append(path.mid(1).join(QLatin1Char('/')));
    // Read back from the merged address, so credentials are collected whether they came inside it
    // or beside it.
    for (const QString &secret : {url.userName(), url.password(), url.query()}) {
        if (!secret.isEmpty())
            secrets->append(secret);
    }
    OutputTarget output;
    output.kind = OutputTarget::Kind::Push;
    // This form carries the credentials; logName is the one for messages.
    output.url = url.toString(QUrl::FullyEncoded).toUtf8();
    output.logName = FfmpegLogFilter::safeAddress(url.toString());
    output.channelId = channel.id;
    outputs->append(output);
    return 0;
}

bool readChannel(const QJsonValue &value, Channel *channel)
{
    const QJsonObject object = value.toObject();
    if (!value.isObject() || !object.value(QLatin1String("url")).isString()
        || !object.value(QLatin1String("channelid")).isString())
        return false;
    channel->url = object.value(QLatin1String("url")).toString();
    channel->id = object.value(QLatin1String("channelid")).toString();
    // User name and password are optional: missing or not a string, they come out empty.
    channel->user = object.value(QLatin1String("username")).toString();
    channel->password = object.value(QLatin1String("password")).toString();
    return true;
}

// A FIFO, a device or a link in the output's place would take the recording
// elsewhere or never drain; so would a folder of someone else. What is not
// there yet may be made: a missing folder fails later, as a failed open.
bool isUsersPlainFile(const QString &path)
{
    struct stat entry;
    const QByteArray native = QFile::encodeName(path);
    // lstat looks at a link itself, so a link fails the regular file test even when it leads to a
    // plain file. A path that does not exist passes on to the folder check.
    if (lstat(native.constData(), &entry) == 0) {
        if (!S_ISREG(entry.st_mode) || entry.st_uid != geteuid()) {
            qWarning().noquote() << "PlayerAVRecorder: refused" << path << ": not a plain file of this user";
            return false;
        }
    }
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    // stat follows links, so a linked folder is judged by where it leads.
    if (stat(folder.constData(), &entry) == 0 && (!S_ISDIR(entry.st_mode) || entry.st_uid != geteuid())) {
        qWarning().noquote() << "PlayerAVRecorder: refused" << path << ": its folder is no folder of this user";
        return false;
    }
    return true;
}

} // namespace

int parse(const QString &target, QVector<OutputTarget> *outputs, QStringList *secrets)
{
    if (!target.trimmed().startsWith(QLatin1Char('[')))
        return makeOutput({target, QString(), QString(), QString()}, outputs, secrets);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(target.toUtf8(), &error);
    // An empty array is refused too, as it would otherwise succeed with no outputs.
    if (error.error != QJsonParseError::NoError || !document.isArray() || document.array().isEmpty())
        return VyoCameraErrorPushChannels;
    for (const QJsonValue &value : document.array()) {
        Channel channel;
        if (!readChannel(value, &channel))
            return VyoCameraErrorPushChannels;
        if (const int refused = makeOutput(channel, outputs, secrets); refused != 0)
            return refused;
    }
    return 0;
}

int file(const QString &path, OutputTarget *output)
{
    // A null character would end the path early in the C calls, so that another file would be
    // checked than the one named.
    if (path.isEmpty() || !QDir::isAbsolutePath(path) || path.contains(QChar(0)) || !isUsersPlainFile(path))
        return VyoCameraErrorBadPath;
    output->kind = OutputTarget::Kind::File;
    output->url = "file:" + QFile::encodeName(path);
    output->logName = path;
    return 0;
}

} // namespace RecorderTargets
