#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <functional>

// The newcomer tasks of the local accounts: a fixed list of four tasks, and
// per user which are done, which rewards are claimed, whether the task list
// was seen and the profile answers. Kept in <data>/newcomer.json, written
// atomically.
class NewcomerStore
{
public:
    enum class Outcome { Done, Refused, UnknownTask, StoreFailed };

    explicit NewcomerStore(const QString &dataDir);

    // The user's tasks in the answer's form, names in English or Chinese.
    QJsonArray tasks(quint64 userId, bool chinese) const;
    // The done flags of the user information: "record", "ConnectMeeting",
    // "RecordVideo", "ShareVideo", each 0 or 1.
    QJsonObject taskFlags(quint64 userId) const;
    // A task the studio reports done; done again is no error.
    Outcome markDone(quint64 userId, const QString &key);
    // Refused unless the task is done and its reward not claimed yet.
    Outcome claim(quint64 userId, const QString &taskId);
    Outcome markSeen(quint64 userId);
    // The questionnaire's answers; they finish the profile task.
    Outcome storeProfile(quint64 userId, int knowMethod, int useMethod);
    QJsonObject profile(quint64 userId) const;

    // Keys of tasks the studio may report done itself.
    static bool isReportable(const QString &key);

private:
    QJsonObject readUsers() const;
    bool writeUsers(const QJsonObject &users) const;
    QJsonObject user(quint64 userId) const;
    Outcome change(quint64 userId, const std::function<bool(QJsonObject &user)> &edit);

    QString m_dataDir;
};
