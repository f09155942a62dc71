#pragma once

#include "HttpResponse.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

class AccountStore;
class RouteTable;

// The speech-synthesis routes: the voice list of a signed-in user, a
// synthesis task created and polled by its owner, and the downloads the
// answers point to, the finished audio and each voice's sample (open like a
// content-delivery address: the task id is random). Voices are espeak-ng
// voices of a fixed table; tasks run in the background, two at a time, and
// live in memory.
class SpeechRoutes
{
public:
    static constexpr int MaxTextChars = 2000;
    static constexpr int MaxLines = 64;
    static constexpr int MaxTasks = 64;
    static constexpr int MaxRunning = 2;

    // origin: the service's own address ("http://127.0.0.1:<port>"), asked
    // per request because the port is known only once listening.
    SpeechRoutes(AccountStore *accounts, std::function<QString()> origin);

    void addRoutes(RouteTable *routes);

    // The lines a text is spoken in: its sentences, those without a letter or digit left out.
    static QStringList splitLines(const QString &text);

private:
    enum class Status { Failed = -1, Waiting = 0, Running = 1, Finished = 2 };
    struct Task
    {
        quint64 user = 0;
        QString voiceId;
        QStringList lines;
        Status status = Status::Waiting;
        QByteArray audio;
        QJsonArray subtitles;
        QDateTime created;
    };
    struct Sample
    {
        QByteArray audio;
        bool failed = false;
        QList<std::shared_ptr<DeferredAnswer>> waiting;
    };

    HttpResponse voices(const HttpRequest &request, quint64 user);
    HttpResponse createTask(const HttpRequest &request, quint64 user);
    HttpResponse loopTask(const HttpRequest &request, quint64 user);
    HttpResponse audio(const HttpRequest &request);
    HttpResponse sample(const HttpRequest &request);
    QJsonObject taskData(const QString &taskId, const Task &task) const;
    void runWaitingTasks();
    void taskSpoken(const QString &taskId, bool ok, const QByteArray &mp3, const QList<QPair<double, double>> &times);
    void dropOldTasks();

    AccountStore *m_accounts;
    std::function<QString()> m_origin;
    QHash<QString, Task> m_tasks;
    QStringList m_order;   // task ids, oldest first
    int m_running = 0;
    QHash<QString, Sample> m_samples;
    // The parent of the running syntheses, which end with it.
    QObject m_work;
};
