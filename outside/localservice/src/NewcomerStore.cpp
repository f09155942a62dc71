/*
 * Keeps each user's progress through a fixed table of tasks in one JSON file and answers questions
 * from it. Nothing is cached: each query reads the file again through user(), and each change goes
 * through change(), which reads the whole user map, lets an edit function alter one user's object
 * and writes the whole map back. The methods that alter progress differ in that edit function.
 * Progress is stored as table keys under "done" and table ids under "claimed", so the table links
 * the two lists.
 */
#include "NewcomerStore.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>

#include <functional>

namespace {

const char kNewcomerFile[] = "newcomer.json";

// Reward units: 3 day, 4 week.
struct NewcomerTask
{
    const char *taskId;
    const char *key;
    const char *nameEn;
    const char *nameZh;
    int doneMethod; // 1 web page, 2 studio window
    const char *doneButton;
    const char *doneContent;
    // Counted in units of donationInterval: 7 with unit 3 is seven days, 1 with unit 4 is one
    // week.
    int donationCount;
    int donationInterval;
};

// Row order is the order in which tasks() lists them. Stored progress refers to rows by key and
// taskId, so changing either in a row cuts users off from what they have already done or claimed.
const NewcomerTask kNewcomerTasks[] = {
    {"101", "RecordVideo", "Record and finish your first video", "录制并完成你的第一个视频", 2, "Record", "RecordVideo", 3, 3},
    {"102", "ConnectMeeting", "Use the virtual camera in a meeting", "在会议中使用虚拟摄像头", 1, "How to",
     "/help/virtual-camera/", 7, 3},
    {"103", "ShareVideo", "Share a video", "分享一个视频", 1, "Share", "https://www.ocuvi.example/share?c={{ctoken}}", 1, 4},
    {"104", "UpdateProfile", "Update your profile", "完善个人资料", 2, "Update", "UpdateProfile", 1, 3},
};

// A missing or non-array value counts as an empty set, so the first entry needs no special case.
// Adding "101" to ["101"] gives ["101"] again.
QJsonArray stringSet(const QJsonValue &value, const QString &add)
{
    QJsonArray set = value.toArray();
    if (!set.contains(add))
        set.append(add);
    return set;
}

// The result points into the static table, so it stays valid for claim() to capture; null means no
// such id.
const NewcomerTask *taskById(const QString &taskId)
{
    for (const NewcomerTask &task : kNewcomerTasks) {
        if (taskId == QLatin1String(task.taskId))
            return &task;
    }
    return nullptr;
}

} // namespace

NewcomerStore::NewcomerStore(const QString &dataDir)
    : m_dataDir(dataDir)
{
}

// "UpdateProfile" is left out because storeProfile() finishes that task together with its answers;
// markDone() answers UnknownTask for it.
bool NewcomerStore::isReportable(const QString &key)
{
    return key == QLatin1String("RecordVideo") || key == QLatin1String("ConnectMeeting")
           || key == QLatin1String("ShareVideo");
}

QJsonArray NewcomerStore::tasks(quint64 userId, bool chinese) const
{
    const QJsonObject stored = user(userId);
    const QJsonArray done = stored.value(QStringLiteral("done")).toArray();
    const QJsonArray claimed = stored.value(QStringLiteral("claimed")).toArray();
    QJsonArray list;
    for (const NewcomerTask &task : kNewcomerTasks) {
        const bool isDone = done.contains(QLatin1String(task.key));
        const bool isClaimed = claimed.contains(QLatin1String(task.taskId));
        // A reward can be accepted only between done and claimed. With done ["RecordVideo"] and
        // nothing claimed, task 101 has doneStatus 1 and isAccept true; once "101" is claimed,
        // doneStatus stays 1 and isAccept turns false. doneParams names the placeholder the client
        // has to fill in, and is empty where doneContent has none.
        list.append(QJsonObject{
            {QStringLiteral("uniqTaskId"), QStringLiteral("nt-%1").arg(QLatin1String(task.taskId))},
            {QStringLiteral("taskId"), QLatin1String(task.taskId)},
            {QStringLiteral("key"), QLatin1String(task.key)},
            {QStringLiteral("name"), chinese ? QString::fromUtf8(task.nameZh) : QLatin1String(task.nameEn)},
            {QStringLiteral("doneStatus"), isDone ? 1 : 0},
            {QStringLiteral("isAccept"), isDone && !isClaimed},
            {QStringLiteral("doneMethod"), task.doneMethod},
            {QStringLiteral("doneButton"), QLatin1String(task.doneButton)},
            {QStringLiteral("doneContent"), QLatin1String(task.doneContent)},
            {QStringLiteral("doneParams"), QString::fromLatin1(task.doneContent).contains(QLatin1String("{{ctoken}}"))
                                               ? QStringLiteral("ctoken")
                                               : QString()},
            {QStringLiteral("donationProductId"), QStringLiteral("pro-trial")},
            {QStringLiteral("donationCount"), task.donationCount},
            {QStringLiteral("donationInterval"), task.donationInterval}});
    }
    return list;
}

QJsonObject NewcomerStore::taskFlags(quint64 userId) const
{
    const QJsonObject stored = user(userId);
    const QJsonArray done = stored.value(QStringLiteral("done")).toArray();
    // "record" comes from the seen flag that markSeen() sets, not from the RecordVideo task.
    QJsonObject flags{{QStringLiteral("record"), stored.value(QStringLiteral("seen")).toBool() ? 1 : 0}};
    for (const char *key : {"ConnectMeeting", "RecordVideo", "ShareVideo"})
        flags.insert(QLatin1String(key), done.contains(QLatin1String(key)) ? 1 : 0);
    return flags;
}

NewcomerStore::Outcome NewcomerStore::markDone(quint64 userId, const QString &key)
{
    if (!isReportable(key))
        return Outcome::UnknownTask;
    return change(userId, [&key](QJsonObject &stored) {
        stored.insert(QStringLiteral("done"), stringSet(stored.value(QStringLiteral("done")), key));
        return true;
    });
}

NewcomerStore::Outcome NewcomerStore::claim(quint64 userId, const QString &taskId)
{
    const NewcomerTask *task = taskById(taskId);
    if (!task)
        return Outcome::UnknownTask;
    return change(userId, [task](QJsonObject &stored) {
        const QJsonArray claimed = stored.value(QStringLiteral("claimed")).toArray();
        // Both conditions are tested on the object change() has just read, and returning false
        // leaves the file unwritten. The done list is searched by key, the claimed list by id.
        if (!stored.value(QStringLiteral("done")).toArray().contains(QLatin1String(task->key))
            || claimed.contains(QLatin1String(task->taskId)))
            return false;
        stored.insert(QStringLiteral("claimed"), stringSet(claimed, QLatin1String(task->taskId)));
        return true;
    });
}

NewcomerStore::Outcome NewcomerStore::markSeen(quint64 userId)
{
    return change(userId, [](QJsonObject &stored) {
        stored.insert(QStringLiteral("seen"), true);
        return true;
    });
}

NewcomerStore::Outcome NewcomerStore::storeProfile(quint64 userId, int knowMethod, int useMethod)
{
    return change(userId, [=](QJsonObject &stored) {
        stored.insert(QStringLiteral("profile"),
                      QJsonObject{{QStringLiteral("knowMethod"), knowMethod}, {QStringLiteral("useMethod"), useMethod}});
        // Answers and done flag go out in the same write, so neither is stored without the other.
        // Sending the questionnaire again replaces the answers and leaves the done list as it was.
        stored.insert(QStringLiteral("done"), stringSet(stored.value(QStringLiteral("done")), QStringLiteral("UpdateProfile")));
        return true;
    });
}

QJsonObject NewcomerStore::profile(quint64 userId) const
{
    return user(userId).value(QStringLiteral("profile")).toObject();
}

QJsonObject NewcomerStore::user(quint64 userId) const
{
    return readUsers().value(QString::number(userId)).toObject();
}

NewcomerStore::Outcome NewcomerStore::change(quint64 userId, const std::function<bool(QJsonObject &)> &edit)
{
    QJsonObject users = readUsers();
    // JSON object keys are strings, so the id is stored as decimal text, as user() looks it up. A
    // user not yet in the file starts from an empty object.
    QJsonObject stored = users.value(QString::number(userId)).toObject();
    if (!edit(stored))
        return Outcome::Refused;
    users.insert(QString::number(userId), stored);
    return writeUsers(users) ? Outcome::Done : Outcome::StoreFailed;
}

QJsonObject NewcomerStore::readUsers() const
{
    QFile file(m_dataDir + QLatin1Char('/') + QLatin1String(kNewcomerFile));
    // No file yet means no users. Text that does not parse gives an empty object as well, so
    // callers need no error path.
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("users")).toObject();
}

bool NewcomerStore::writeUsers(const QJsonObject &users) const
{
    QDir().mkpath(m_dataDir);
    QSaveFile file(m_dataDir + QLatin1Char('/') + QLatin1String(kNewcomerFile));
    // The steps run in this order and stop at the first failure. Permissions are narrowed to the
    // owner before any content is written, and commit() replaces the old file only after a
    // complete write, so a failed step leaves the old content in place.
    const bool written = file.open(QIODevice::WriteOnly) && file.setPermissions(QFile::ReadOwner | QFile::WriteOwner)
                         && file.write(QJsonDocument(QJsonObject{{QStringLiteral("users"), users}}).toJson()) >= 0
                         && file.commit();
    if (!written)
        qWarning().noquote() << "cannot write" << file.fileName() << file.errorString();
    return written;
}
