/*
 * Keeps grants, video records and object sizes in memory and works out the file names for stored
 * bodies, but does not write the bodies itself. A grant is made by issue and read back by grant
 * until it expires. For an object, the caller asks for objectPath, writes the file and then
 * reports it through stored. Team and space travel inside the object key, from issue to
 * startVideo, which takes them out again.
 */
#include "StorageStore.h"

#include "SecretText.h"

#include <QDir>
#include <QRegularExpression>
#include <QUuid>

namespace {

// One to 64 letters, digits, underscores or hyphens. Slashes and dots are excluded, so "team-1"
// passes and "a/b" does not; this keeps an issued key at exactly four parts, as startVideo
// expects.
bool isPlainId(const QString &id)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    return pattern.match(id).hasMatch();
}

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace

StorageStore::StorageStore(const QString &dataDir) : m_dir(dataDir + QStringLiteral("/storage"))
{
}

QString StorageStore::bucketName()
{
    return QStringLiteral("ocuvi-local-1250000000");
}

QString StorageStore::region()
{
    return QStringLiteral("ap-local");
}

QJsonObject StorageStore::issue(const QString &teamId, const QString &spaceId)
{
    if (!isPlainId(teamId) || !isPlainId(spaceId))
        return QJsonObject();
    // Runs before the insert to make room: at most 999 grants remain, and the new one brings them
    // to 1000.
    dropOldGrants();
    Grant grant;
    grant.objectKey = QStringLiteral("video/%1/%2/%3.mp4").arg(teamId, spaceId, newId());
    grant.secretKey = SecretText::randomToken();
    grant.sessionToken = SecretText::randomToken();
    grant.start = QDateTime::currentDateTimeUtc();
    // 7200 seconds after the start. Both times are reported below in whole seconds since the
    // epoch, as JSON numbers.
    grant.expiry = grant.start.addSecs(CredentialSeconds);
    const QString secretId = QStringLiteral("LOCAL") + QString::fromLatin1(SecretText::randomBytes(12).toHex());
    m_grants.insert(secretId, grant);
    const QJsonObject credentials{{QStringLiteral("tmpSecretId"), secretId},
                                  {QStringLiteral("tmpSecretKey"), grant.secretKey},
                                  {QStringLiteral("sessionToken"), grant.sessionToken}};
    const QJsonObject token{{QStringLiteral("credentials"), credentials},
                            {QStringLiteral("expiredTime"), double(grant.expiry.toSecsSinceEpoch())},
                            {QStringLiteral("startTime"), double(grant.start.toSecsSinceEpoch())}};
    return {{QStringLiteral("cosPath"), grant.objectKey}, {QStringLiteral("token"), token}};
}

// On failure the output is left untouched. An expired grant may still be in the table, since only
// issue clears them out, so the expiry is tested here as well.
bool StorageStore::grant(const QString &secretId, Grant *grant) const
{
    const auto found = m_grants.constFind(secretId);
    if (found == m_grants.constEnd() || found->expiry < QDateTime::currentDateTimeUtc())
        return false;
    *grant = *found;
    return true;
}

// Expired grants go first; past the cap the oldest goes too.
void StorageStore::dropOldGrants()
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // erase returns the next entry, so the iterator is advanced only when nothing is erased.
    for (auto it = m_grants.begin(); it != m_grants.end();)
        it = it->expiry < now ? m_grants.erase(it) : std::next(it);
    while (m_grants.size() >= MaxGrants) {
        // The hash has no order by age, so the oldest is found by a full scan. The loop condition
        // ensures there is at least one entry to start from.
        auto oldest = m_grants.begin();
        for (auto it = m_grants.begin(); it != m_grants.end(); ++it) {
            if (it->start < oldest->start)
                oldest = it;
        }
        m_grants.erase(oldest);
    }
}

QString StorageStore::startVideo(const QString &title, const QString &cosPath)
{
    const QStringList parts = cosPath.split(QLatin1Char('/'));
    Video video;
    video.videoId = newId();
    video.title = title;
    // "video/7/3/a.mp4" splits into four parts and gives team "7" and space "3". Any other form
    // leaves both empty, so videosOf does not find the video under a team.
    if (parts.size() == 4 && parts.first() == QLatin1String("video")) {
        video.teamId = parts.at(1);
        video.spaceId = parts.at(2);
    }
    // At the cap the first entry is the one started longest ago, because new videos are appended.
    // Its id then counts as unknown to finishVideo and hasVideo.
    if (m_videos.size() >= MaxVideos)
        m_videos.removeFirst();
    m_videos.append(video);
    return video.videoId;
}

// A later report for the same video replaces the earlier status. False means the id is unknown.
bool StorageStore::finishVideo(const QString &videoId, const QString &status)
{
    for (Video &video : m_videos) {
        if (video.videoId == videoId) {
            video.status = status;
            return true;
        }
    }
    return false;
}

bool StorageStore::hasVideo(const QString &videoId) const
{
    return video(videoId, nullptr);
}

bool StorageStore::video(const QString &videoId, Video *found) const
{
    for (const Video &video : m_videos) {
        if (video.videoId == videoId) {
            // The output may be null, which is how hasVideo asks only whether the id exists.
            if (found)
                *found = video;
            return true;
        }
    }
    return false;
}

QVector<StorageStore::Video> StorageStore::videosOf(const QString &teamId) const
{
    QVector<Video> videos;
    for (const Video &video : m_videos) {
        if (video.teamId == teamId)
            videos.append(video);
    }
    return videos;
}

// Creates the directory on each call, so a caller can open the file right away. The digest gives
// the same name for the same key, so a second put of a key goes to the same file, and the slashes
// of the key do not become directories.
QString StorageStore::objectPath(const QString &objectKey) const
{
    QDir().mkpath(m_dir);
    return m_dir + '/' + QString::fromLatin1(SecretText::sha256Hex(objectKey.toUtf8())) + QStringLiteral(".object");
}

QString StorageStore::coverPath(const QString &videoId) const
{
    QDir().mkpath(m_dir);
    return m_dir + '/' + QString::fromLatin1(SecretText::sha256Hex(videoId.toUtf8())) + QStringLiteral(".jpg");
}

void StorageStore::stored(const QString &objectKey, qint64 size)
{
    // Replaces an earlier size for the same key, so an object put twice is listed once with its
    // latest size.
    m_objects.insert(objectKey, size);
}

QJsonArray StorageStore::objects() const
{
    QJsonArray list;
    // Hash order, so the list has no fixed order. It covers only objects stored since this process
    // started.
    for (auto it = m_objects.cbegin(); it != m_objects.cend(); ++it)
        list.append(QJsonObject{{QStringLiteral("key"), it.key()}, {QStringLiteral("size"), double(it.value())}});
    return list;
}
