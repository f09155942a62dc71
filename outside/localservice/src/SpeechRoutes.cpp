/*
 * Answers the speech routes from two tables in memory, the tasks by random id and the samples by
 * voice. createTask queues a task, and runWaitingTasks starts a SpeechSynthesizer for it once a
 * slot is free. When that reports, taskSpoken stores the outcome and the next waiting task starts.
 * The client polls loopTask until the task is finished and then fetches the audio from the address
 * in the answer. Samples bypass the queue and its limit. m_tasks and m_order must hold the same
 * ids.
 */
#include "SpeechRoutes.h"

#include "AccountStore.h"
#include "RouteTable.h"
#include "ServiceCode.h"
#include "SpeechSynthesizer.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUuid>

namespace {

const QString kVoicesPath = QStringLiteral("/third/v1/ai-tts/voices");
const QString kCreatePath = QStringLiteral("/third/v1/ai-tts/task/create");
const QString kLoopPath = QStringLiteral("/third/v1/ai-tts/task/loop");
const QString kAudioPrefix = QStringLiteral("/speech/audio/");
const QString kSamplePrefix = QStringLiteral("/speech/sample/");
const QByteArray kMp3Type = "audio/mpeg";

struct SpeechVoice
{
    const char *voiceId;   // the espeak-ng voice
    const char *name;
    const char *group;     // "female", "male" or "other"
    bool isDefault;
};

const SpeechVoice kSpeechVoices[] = {
    {"en-us+f3", "Fiona", "female", false},
    {"en-gb+f2", "Grace", "female", false},
    {"en-us+f5", "Helen", "female", false},
    {"en-us+m3", "Martin", "male", true},
    {"en-gb+m1", "Oliver", "male", false},
    {"en-us+m7", "Victor", "male", false},
    {"en-us+whisper", "Whisper", "other", false},
    {"en-us+croak", "Croak", "other", false},
};

// Both createTask and sample check the voice here, so only names from the table reach the
// espeak-ng command line.
const SpeechVoice *findVoice(const QString &voiceId)
{
    for (const SpeechVoice &voice : kSpeechVoices) {
        if (voiceId == QLatin1String(voice.voiceId))
            return &voice;
    }
    return nullptr;
}

HttpResponse speechNoAccess()
{
    return HttpResponse::failure(401, CodeNoAccess, QStringLiteral("missing, unknown or expired access token"));
}

HttpResponse speechBadRequest(const QString &why)
{
    return HttpResponse::failure(400, CodeBadRequest, why);
}

// The last path segment without ".mp3", or empty when it has another form.
QString mp3Name(const HttpRequest &request, const QString &prefix)
{
    // With the prefix "/speech/audio/", the path "/speech/audio/abc.mp3" gives "abc".
    const QString name = request.path.mid(prefix.size());
    if (!name.endsWith(QLatin1String(".mp3")) || name.contains(QLatin1Char('/')))
        return QString();
    return name.chopped(4);
}

} // namespace

SpeechRoutes::SpeechRoutes(AccountStore *accounts, std::function<QString()> origin)
    : m_accounts(accounts), m_origin(std::move(origin))
{
}

void SpeechRoutes::addRoutes(RouteTable *routes)
{
    // Wraps a member function as a route handler that first resolves the access token. User 0
    // means the token is not accepted, so the wrapped methods can rely on a nonzero user. The
    // handlers keep this pointer, so the object must outlive their use in the table.
    const auto signedIn = [this](HttpResponse (SpeechRoutes::*handler)(const HttpRequest &, quint64)) {
        return [this, handler](const HttpRequest &request) {
            const quint64 user = m_accounts->userForAccessToken(request.header("x-ocuvi-access-token"));
            return user != 0 ? (this->*handler)(request, user) : speechNoAccess();
        };
    };
    routes->add("GET", kVoicesPath, signedIn(&SpeechRoutes::voices));
    routes->add("POST", kCreatePath, signedIn(&SpeechRoutes::createTask));
    routes->add("POST", kLoopPath, signedIn(&SpeechRoutes::loopTask));
    routes->addPrefix("GET", kAudioPrefix, [this](const HttpRequest &request) { return audio(request); });
    routes->addPrefix("GET", kSamplePrefix, [this](const HttpRequest &request) { return sample(request); });
}

QStringList SpeechRoutes::splitLines(const QString &text)
{
    // The lookbehind keeps the mark with its sentence, and white space must follow it, so a
    // decimal point does not split. "Hi. Costs 3.5!\n...\nBye" becomes "Hi.", "Costs 3.5!" and
    // "Bye"; the dots alone are dropped below.
    static const QRegularExpression sentenceEnd(QStringLiteral("(?<=[.!?;\\x{3002}\\x{FF01}\\x{FF1F}])\\s+|\\n+"));
    // A line of punctuation alone may speak as nothing, which would make a
    // subtitle without length.
    static const QRegularExpression spoken(QStringLiteral("[\\p{L}\\p{N}]"));
    QStringList lines;
    for (const QString &part : text.split(sentenceEnd)) {
        const QString line = part.simplified();
        if (line.contains(spoken))
            lines.append(line);
    }
    return lines;
}

// Without the speech programs the list is empty: the studio says so.
HttpResponse SpeechRoutes::voices(const HttpRequest &, quint64)
{
    // The three groups are present even when they hold no voices, so the shape of the answer stays
    // the same.
    QJsonObject groups{{QStringLiteral("female"), QJsonArray()},
                       {QStringLiteral("male"), QJsonArray()},
                       {QStringLiteral("other"), QJsonArray()}};
    if (!SpeechSynthesizer::available())
        return HttpResponse::ok(groups);
    for (const SpeechVoice &voice : kSpeechVoices) {
        const QString group = QLatin1String(voice.group);
        // The value read from the object is a copy, so the extended list has to be inserted again
        // below.
        QJsonArray list = groups.value(group).toArray();
        list.append(QJsonObject{
            {QStringLiteral("voiceId"), QLatin1String(voice.voiceId)},
            {QStringLiteral("name"), QLatin1String(voice.name)},
            {QStringLiteral("isDefault"), voice.isDefault},
            {QStringLiteral("cosUrl"), m_origin() + kSamplePrefix + QLatin1String(voice.voiceId) + ".mp3"}});
        groups.insert(group, list);
    }
    return HttpResponse::ok(groups);
}

HttpResponse SpeechRoutes::createTask(const HttpRequest &request, quint64 user)
{
    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    const QString voiceId = body.value(QStringLiteral("voiceId")).toString().trimmed();
    const QString text = body.value(QStringLiteral("text")).toString();
    const QStringList lines = splitLines(text);
    if (!findVoice(voiceId))
        return speechBadRequest(QStringLiteral("unknown voice"));
    // A text of punctuation alone has no lines and fails like an empty one. The line limit counts
    // separately: 65 sentences "Hi." are refused although they take only 259 characters with their
    // spaces.
    if (lines.isEmpty() || text.size() > MaxTextChars || lines.size() > MaxLines)
        return speechBadRequest(QStringLiteral("expected a text of 1 to %1 characters").arg(MaxTextChars));
    Task task;
    task.user = user;
    task.voiceId = voiceId;
    task.lines = lines;
    task.created = QDateTime::currentDateTimeUtc();
    const QString taskId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_tasks.insert(taskId, task);
    m_order.append(taskId);
    // The new task is still waiting at this point, so it cannot be dropped here even when the
    // table is over its limit.
    dropOldTasks();
    runWaitingTasks();
    // Read back from the table because runWaitingTasks may have changed the status, while the
    // local copy still says waiting.
    return HttpResponse::ok(taskData(taskId, m_tasks.value(taskId)));
}

HttpResponse SpeechRoutes::loopTask(const HttpRequest &request, quint64 user)
{
    const QString taskId = QJsonDocument::fromJson(request.body).object().value(QStringLiteral("taskId")).toString();
    const auto found = m_tasks.constFind(taskId);
    // Another user's task gets the same answer as an unknown id, so the reply does not reveal that
    // it exists.
    if (found == m_tasks.constEnd() || found->user != user)
        return HttpResponse::failure(404, CodeNotFound, QStringLiteral("no such task"));
    return HttpResponse::ok(taskData(taskId, *found));
}

QJsonObject SpeechRoutes::taskData(const QString &taskId, const Task &task) const
{
    QJsonObject data{{QStringLiteral("taskId"), taskId},
                     {QStringLiteral("voiceId"), task.voiceId},
                     {QStringLiteral("status"), int(task.status)}};
    if (task.status == Status::Finished) {
        // The task id is the file name in the address; audio() gets it back through mp3Name.
        data.insert(QStringLiteral("cosUrl"), m_origin() + kAudioPrefix + taskId + QStringLiteral(".mp3"));
        data.insert(QStringLiteral("subtitles"), task.subtitles);
    }
    return data;
}

HttpResponse SpeechRoutes::audio(const HttpRequest &request)
{
    const auto found = m_tasks.constFind(mp3Name(request, kAudioPrefix));
    if (found == m_tasks.constEnd() || found->status != Status::Finished)
        return HttpResponse::failure(404, CodeNotFound, QStringLiteral("no such audio"));
    return HttpResponse::file(found->audio, kMp3Type);
}

// Made on the first request for a voice and kept; requests that come while
// it is being made wait for it.
HttpResponse SpeechRoutes::sample(const HttpRequest &request)
{
    const SpeechVoice *voice = findVoice(mp3Name(request, kSamplePrefix));
    if (!voice)
        return HttpResponse::failure(404, CodeNotFound, QStringLiteral("no such voice"));
    const QString voiceId = QLatin1String(voice->voiceId);
    // Has to be asked before the next line, because operator[] inserts a missing entry. Afterwards
    // every request would look started and no synthesis would begin.
    const bool started = m_samples.contains(voiceId);
    Sample &sample = m_samples[voiceId];
    if (!sample.audio.isEmpty())
        return HttpResponse::file(sample.audio, kMp3Type);
    // A failure is kept as long as this object lives: later requests get 503 at once and the
    // programs are not run again.
    if (sample.failed)
        return HttpResponse::failure(503, CodeNotFound, QStringLiteral("the sample cannot be made"));
    std::shared_ptr<DeferredAnswer> answer;
    const HttpResponse later = HttpResponse::later(&answer);
    // Queued before the synthesis starts, so the callback finds this request whenever it runs.
    sample.waiting.append(answer);
    if (started)
        return later;
    const QStringList lines{QStringLiteral("Hello, I am %1.").arg(QLatin1String(voice->name)),
                            QStringLiteral("This is how your narration will sound.")};
    SpeechSynthesizer::start(lines, voiceId, [this, voiceId](const SpeechSynthesizer::Result &result) {
        // Looked up again by voice id, since a reference held across the wait could be invalidated
        // by samples inserted meanwhile.
        Sample &made = m_samples[voiceId];
        made.audio = result.mp3;
        made.failed = !result.ok;
        const HttpResponse response = result.ok ? HttpResponse::file(result.mp3, kMp3Type)
                                                : HttpResponse::failure(503, CodeNotFound,
                                                                        QStringLiteral("the sample cannot be made"));
        // The list is emptied before the answers go out, so each waiting request is answered once.
        const auto waiting = std::exchange(made.waiting, {});
        for (const auto &deferred : waiting)
            deferred->answer(response);
    }, &m_work);
    return later;
}

// Starts waiting tasks, oldest first, until MaxRunning are running. It is called after a task is
// added and after one ends, so nothing needs to poll the queue. With three tasks the first two
// run; when one ends, m_running falls from 2 to 1 and the third starts.
void SpeechRoutes::runWaitingTasks()
{
    for (const QString &taskId : qAsConst(m_order)) {
        if (m_running >= MaxRunning)
            return;
        Task &task = m_tasks[taskId];
        if (task.status != Status::Waiting)
            continue;
        // Marked before the start, so another pass over the queue cannot start the same task
        // twice.
        task.status = Status::Running;
        ++m_running;
        SpeechSynthesizer::start(task.lines, task.voiceId, [this, taskId](const SpeechSynthesizer::Result &result) {
            // The slot is given back first, whether the synthesis succeeded or not; otherwise the
            // call below would still see the limit reached and the queue would stall.
            --m_running;
            taskSpoken(taskId, result.ok, result.mp3, result.lineTimes);
            runWaitingTasks();
        }, &m_work);
    }
}

void SpeechRoutes::taskSpoken(const QString &taskId, bool ok, const QByteArray &mp3,
                              const QList<QPair<double, double>> &times)
{
    const auto found = m_tasks.find(taskId);
    if (found == m_tasks.end())
        return;
    // The subtitles pair lines and times by index, so a result with a different count is treated
    // as a failure.
    if (!ok || times.size() != found->lines.size()) {
        found->status = Status::Failed;
        return;
    }
    QJsonArray subtitles;
    for (int i = 0; i < times.size(); ++i) {
        subtitles.append(QJsonObject{{QStringLiteral("text"), found->lines.at(i)},
                                     {QStringLiteral("startTime"), times.at(i).first},
                                     {QStringLiteral("endTime"), times.at(i).second}});
    }
    found->audio = mp3;
    found->subtitles = subtitles;
    found->status = Status::Finished;
}

// Finished and failed tasks beyond the limit go, oldest first; running ones stay.
void SpeechRoutes::dropOldTasks()
{
    // The loop has no step of its own: removing an entry moves the next one to i, so i grows only
    // past tasks that stay. With 65 tasks, the first running and the second finished, i goes to 1,
    // the second is removed and the loop ends at 64. If all are waiting or running, the table
    // stays over the limit.
    for (int i = 0; m_order.size() > MaxTasks && i < m_order.size();) {
        const Status status = m_tasks.value(m_order.at(i)).status;
        if (status == Status::Running || status == Status::Waiting) {
            ++i;
            continue;
        }
        m_tasks.remove(m_order.takeAt(i));
    }
}
