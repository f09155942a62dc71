/*
 * Keeps the streaming channels of all teams in one JSON file and offers the platforms they belong
 * to. Nothing is cached: each operation reads the file anew, and a change edits the array in
 * memory and writes it back whole. Channels enter either through create(), with an address and key
 * the user typed, or through authorise(), for platforms of style 1. A deleted channel stays in the
 * file with a mark that lookups and listings skip. Callers get a channel in its answer form, not
 * as it is stored.
 */
#include "LiveChannelStore.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QtDebug>

namespace {

const QString kPlatformsFile = QStringLiteral("liveplatforms.json");
const QString kChannelsFile = QStringLiteral("livechannels.json");
// 4194304 bytes; a larger file is read as an empty object.
const qint64 kMaxFileBytes = 4 * 1024 * 1024;
const int kMaxTextLength = 2048;

// The platforms a local service offers without a file of its own: a plain
// RTMP server, one that also asks for the channel's page address, and one
// whose accounts are authorised on the service's own page.
QJsonArray builtInPlatforms()
{
    // Each tutorial is a page of the service's own guide.
    auto platform = [](qlonglong id, const char *key, const char *name, int style, const char *follow = "") {
        // The tutorial address ends in the platform's key, so "rtmp" gives "/help/live/#rtmp".
        return QJsonObject{{QStringLiteral("platformId"), double(id)},
                           {QStringLiteral("key"), QLatin1String(key)},
                           {QStringLiteral("name"), QLatin1String(name)},
                           {QStringLiteral("logo"), QString()},
                           {QStringLiteral("nameLogo"), QString()},
                           {QStringLiteral("rtmp"), QString()},
                           {QStringLiteral("follow"), QLatin1String(follow)},
                           {QStringLiteral("config"),
                            QJsonObject{{QStringLiteral("tutorial"), QStringLiteral("/help/live/#%1").arg(QLatin1String(key))}}},
                           {QStringLiteral("style"), style}};
    };
    // Styles 2 and 3 are filled in by the user through create(); style 1 goes through authorise()
    // alone.
    return {platform(1, "rtmp", "Custom RTMP", 2), platform(2, "roomcast", "Roomcast", 3),
            platform(3, "beamline", "Beamline", 1, "OcuviStudio")};
}

QJsonObject readObject(const QString &path)
{
    QFile file(path);
    // A missing, unreadable, oversized or malformed file comes out as an empty object, so callers
    // see an empty list rather than an error.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes)
        return QJsonObject();
    return QJsonDocument::fromJson(file.readAll()).object();
}

qlonglong idOf(const QJsonValue &value)
{
    // Going through a variant accepts an id written as a number or as a text of digits; a missing
    // one becomes 0.
    return value.toVariant().toLongLong();
}

bool isText(const QJsonObject &body, const char *key)
{
    const QJsonValue value = body.value(QLatin1String(key));
    // An empty text passes, a missing field does not.
    return value.isString() && value.toString().size() <= kMaxTextLength;
}

// The service's channel page renames an authorised channel: only its title.
bool isRename(const QJsonObject &body)
{
    // A body with any second field is not a rename and must be a full edit.
    return body.size() == 1 && isText(body, "name");
}

} // namespace

LiveChannelStore::LiveChannelStore(const QString &dataDir) : m_dataDir(dataDir)
{
}

QJsonArray LiveChannelStore::platforms() const
{
    const QString path = m_dataDir + '/' + kPlatformsFile;
    // A platforms file replaces the built-in list as a whole. If it exists but cannot be read, the
    // list is empty; there is no falling back.
    if (!QFile::exists(path))
        return builtInPlatforms();
    return readObject(path).value(QStringLiteral("platforms")).toArray();
}

QJsonArray LiveChannelStore::channels(const QString &teamId) const
{
    QJsonArray list;
    for (const QJsonValue &value : readChannels()) {
        const QJsonObject stored = value.toObject();
        // A channel without the mark counts as not deleted, since toBool() of a missing value is
        // false.
        if (stored.value(QStringLiteral("teamId")).toString() == teamId && !stored.value(QStringLiteral("deleted")).toBool())
            list.append(answerForm(stored));
    }
    return list;
}

LiveChannelStore::Outcome LiveChannelStore::channel(const QString &teamId, const QString &channelId,
                                                    QJsonObject *channel) const
{
    const QJsonArray stored = readChannels();
    const int index = indexOf(stored, teamId, channelId);
    if (index < 0)
        return Outcome::NotFound;
    *channel = answerForm(stored.at(index).toObject());
    return Outcome::Done;
}

LiveChannelStore::Outcome LiveChannelStore::create(const QString &teamId, const QJsonObject &body, QString *channelId)
{
    // All five fields must be sent, even when they are empty.
    for (const char *key : {"name", "platformKey", "roomLink", "rtmp", "rtmpKey"}) {
        if (!isText(body, key))
            return Outcome::BadRequest;
    }
    const QJsonObject platform = platformByKey(body.value(QStringLiteral("platformKey")).toString());
    // An unknown key yields an empty platform. Style 1 is refused because those channels come only
    // from an authorisation.
    if (platform.isEmpty() || platform.value(QStringLiteral("style")).toInt() == 1)
        return Outcome::BadRequest;
    QJsonArray stored = readChannels();
    // A duplicate has the same team, platform, stream address and key; a different name or room
    // link does not make it another channel, and deleted ones do not count.
    for (const QJsonValue &value : stored) {
        const QJsonObject other = value.toObject();
        if (other.value(QStringLiteral("teamId")).toString() == teamId && !other.value(QStringLiteral("deleted")).toBool()
            && idOf(other.value(QStringLiteral("platformId"))) == idOf(platform.value(QStringLiteral("platformId")))
            && other.value(QStringLiteral("rtmp")) == body.value(QStringLiteral("rtmp"))
            && other.value(QStringLiteral("rtmpKey")) == body.value(QStringLiteral("rtmpKey")))
            return Outcome::Duplicate;
    }
    *channelId = QString::number(QRandomGenerator::global()->generate64() >> 1, 16);
    // The platform is stored by its id, taken from the platform list, not by the key the client
    // sent. The new channel starts with status 0.
    stored.append(QJsonObject{{QStringLiteral("channelId"), *channelId},
                              {QStringLiteral("teamId"), teamId},
                              {QStringLiteral("name"), body.value(QStringLiteral("name"))},
                              {QStringLiteral("roomLink"), body.value(QStringLiteral("roomLink"))},
                              {QStringLiteral("rtmp"), body.value(QStringLiteral("rtmp"))},
                              {QStringLiteral("rtmpKey"), body.value(QStringLiteral("rtmpKey"))},
                              {QStringLiteral("status"), 0},
                              {QStringLiteral("platformId"), platform.value(QStringLiteral("platformId"))}});
    return writeChannels(stored) ? Outcome::Done : Outcome::StoreFailed;
}

LiveChannelStore::Outcome LiveChannelStore::modify(const QString &teamId, const QString &channelId,
                                                   const QJsonObject &body)
{
    QJsonArray stored = readChannels();
    const int index = indexOf(stored, teamId, channelId);
    if (index < 0)
        return Outcome::NotFound;
    QJsonObject channel = stored.at(index).toObject();
    // The first matching kind of change wins and the rest of the body is ignored: {"deleted":
    // true, "status": 1} only deletes, {"name": "A"} renames, and a body with name, rtmp and
    // rtmpKey is a full edit.
    if (body.value(QStringLiteral("deleted")).toBool()) {
        // From here on indexOf() no longer finds the channel, so a later modify() cannot bring it
        // back.
        channel.insert(QStringLiteral("deleted"), true);
    } else if (body.contains(QStringLiteral("status"))) {
        const QJsonValue status = body.value(QStringLiteral("status"));
        // The type is checked first because toInt() gives 0 for a text, which would pass as a
        // valid status.
        if (!status.isDouble() || (status.toInt() != 0 && status.toInt() != 1))
            return Outcome::BadRequest;
        // Status 1 needs a valid authorisation; setting 0 is still allowed, and authorise() lifts
        // the block.
        if (status.toInt() == 1 && channel.value(QStringLiteral("authExpired")).toBool())
            return Outcome::AuthExpired;
        channel.insert(QStringLiteral("status"), status.toInt());
    } else if (isRename(body)) {
        channel.insert(QStringLiteral("name"), body.value(QStringLiteral("name")));
    } else {
        // Works on a copy, so a bad field found after a good one leaves the file as it was.
        for (const char *key : {"name", "rtmp", "rtmpKey"}) {
            if (!isText(body, key))
                return Outcome::BadRequest;
            channel.insert(QLatin1String(key), body.value(QLatin1String(key)));
        }
        // The room link is optional in an edit, but leaving it out clears the stored one.
        channel.insert(QStringLiteral("roomLink"), isText(body, "roomLink") ? body.value(QStringLiteral("roomLink"))
                                                                           : QJsonValue(QString()));
    }
    // The channel was taken out as a copy, so it has to be put back into the array before writing.
    stored.replace(index, channel);
    return writeChannels(stored) ? Outcome::Done : Outcome::StoreFailed;
}

LiveChannelStore::Outcome LiveChannelStore::authorise(const QString &teamId, const QString &platformKey,
                                                      const QString &accountName)
{
    const QJsonObject platform = platformByKey(platformKey);
    // An unknown key gives an empty platform whose style reads as 0, so it is refused here too.
    if (platform.value(QStringLiteral("style")).toInt() != 1)
        return Outcome::BadRequest;
    QJsonArray stored = readChannels();
    // The team's first live channel of this platform is renewed in place, so authorising again
    // adds no second one.
    for (int i = 0; i < stored.size(); ++i) {
        QJsonObject channel = stored.at(i).toObject();
        if (channel.value(QStringLiteral("teamId")).toString() != teamId || channel.value(QStringLiteral("deleted")).toBool()
            || idOf(channel.value(QStringLiteral("platformId"))) != idOf(platform.value(QStringLiteral("platformId"))))
            continue;
        // Renewal only lifts the expiry mark: the name, key, status and stored account stay, and
        // accountName is used just for a new channel.
        channel.remove(QStringLiteral("authExpired"));
        stored.replace(i, channel);
        return writeChannels(stored) ? Outcome::Done : Outcome::StoreFailed;
    }
    stored.append(authorisedChannel(teamId, platform, accountName));
    return writeChannels(stored) ? Outcome::Done : Outcome::StoreFailed;
}

// The platform's stream address and key are the platform's business; the
// local one streams to a loopback RTMP address under a random key.
QJsonObject LiveChannelStore::authorisedChannel(const QString &teamId, const QJsonObject &platform,
                                                const QString &accountName) const
{
    QRandomGenerator *random = QRandomGenerator::global();
    // The shift drops one bit, which keeps the id within 63 bits: at most 7fffffffffffffff in hex.
    // It serves as the authId as well.
    const QString channelId = QString::number(random->generate64() >> 1, 16);
    return QJsonObject{{QStringLiteral("channelId"), channelId},
                       {QStringLiteral("teamId"), teamId},
                       {QStringLiteral("name"), platform.value(QStringLiteral("name"))},
                       {QStringLiteral("roomLink"), QString()},
                       {QStringLiteral("rtmp"), QStringLiteral("rtmp://127.0.0.1/live")},
                       {QStringLiteral("rtmpKey"), QString::number(random->generate64(), 16)},
                       {QStringLiteral("status"), 0},
                       {QStringLiteral("platformId"), platform.value(QStringLiteral("platformId"))},
                       {QStringLiteral("auth"), QJsonObject{{QStringLiteral("authId"), channelId},
                                                            {QStringLiteral("nickname"), accountName},
                                                            {QStringLiteral("avatar"), QString()}}}};
}

QJsonArray LiveChannelStore::readChannels() const
{
    return readObject(m_dataDir + '/' + kChannelsFile).value(QStringLiteral("channels")).toArray();
}

bool LiveChannelStore::writeChannels(const QJsonArray &channels) const
{
    QDir().mkpath(m_dataDir);
    QSaveFile file(m_dataDir + '/' + kChannelsFile);
    // The steps run in this order and stop at the first failure. Permissions are narrowed to the
    // owner before any content is written, as the file holds stream keys, and the old file is
    // replaced only by commit(), so a failed write leaves it intact.
    const bool written = file.open(QIODevice::WriteOnly) && file.setPermissions(QFile::ReadOwner | QFile::WriteOwner)
                         && file.write(QJsonDocument(QJsonObject{{QStringLiteral("channels"), channels}}).toJson()) >= 0
                         && file.commit();
    if (!written)
        qWarning().noquote() << "cannot write" << file.fileName() << file.errorString();
    return written;
}

QJsonObject LiveChannelStore::platformByKey(const QString &key) const
{
    // Reads the platform list on each call, so an edited platforms file counts at once; the first
    // match wins.
    for (const QJsonValue &value : platforms()) {
        if (value.toObject().value(QStringLiteral("key")).toString() == key)
            return value.toObject();
    }
    return QJsonObject();
}

QJsonObject LiveChannelStore::platformById(qlonglong id) const
{
    for (const QJsonValue &value : platforms()) {
        if (idOf(value.toObject().value(QStringLiteral("platformId"))) == id)
            return value.toObject();
    }
    // An empty object stands for an unknown id, for example when the platform was taken off the
    // list after the channel was made.
    return QJsonObject();
}

// What the service tells about a channel: its own fields, its platform in
// brief, and the authorised account when there is one.
QJsonObject LiveChannelStore::answerForm(const QJsonObject &stored) const
{
    const QJsonObject platform = platformById(idOf(stored.value(QStringLiteral("platformId"))));
    QJsonObject channel;
    // Only the fields named here are told; teamId, for one, stays inside. A field the stored
    // channel lacks is left out of the answer, because inserting an undefined value adds no key.
    for (const char *key : {"channelId", "name", "roomLink", "rtmp", "rtmpKey", "status"})
        channel.insert(QLatin1String(key), stored.value(QLatin1String(key)));
    // The id comes from the channel itself, so it is there even when the platform is no longer
    // listed; key, logo and style are then missing.
    channel.insert(QStringLiteral("platform"),
                   QJsonObject{{QStringLiteral("platformId"), stored.value(QStringLiteral("platformId"))},
                               {QStringLiteral("key"), platform.value(QStringLiteral("key"))},
                               {QStringLiteral("logo"), platform.value(QStringLiteral("logo"))},
                               {QStringLiteral("style"), platform.value(QStringLiteral("style"))}});
    if (stored.contains(QStringLiteral("auth")))
        channel.insert(QStringLiteral("auth"), stored.value(QStringLiteral("auth")));
    return channel;
}

int LiveChannelStore::indexOf(const QJsonArray &channels, const QString &teamId, const QString &channelId) const
{
    for (int i = 0; i < channels.size(); ++i) {
        const QJsonObject channel = channels.at(i).toObject();
        // An empty teamId matches a channel of any team, so a caller bound to one team must pass a
        // non-empty one.
        if (channel.value(QStringLiteral("channelId")).toString() == channelId
            && (teamId.isEmpty() || channel.value(QStringLiteral("teamId")).toString() == teamId)
            && !channel.value(QStringLiteral("deleted")).toBool())
            return i;
    }
    return -1;
}
