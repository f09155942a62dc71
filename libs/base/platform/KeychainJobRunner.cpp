/*
 * Runs one keychain job at a time and makes its asynchronous answer look like a plain call, by
 * spinning a local event loop until the job finishes or the wait is given up. Meanwhile a timer
 * pings the Secret Service, and each sign of life restarts the clock that would end the wait. The
 * stop flag is the only state kept between calls; everything else lives in run() and is tied to
 * its loop.
 */
#include "KeychainJobRunner.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <qt5keychain/keychain.h>

#include <memory>

namespace {

// How often the keyring is asked whether it still answers.
constexpr int kAliveCheckMs = 500;

std::unique_ptr<QKeychain::Job> makeJob(const KeychainJobRunner::Request &request)
{
    const QString service = QStringLiteral("Ocuvi");
    std::unique_ptr<QKeychain::Job> job;
    switch (request.kind) {
    case KeychainJobRunner::Kind::Read:
        job = std::make_unique<QKeychain::ReadPasswordJob>(service);
        break;
    case KeychainJobRunner::Kind::Write: {
        auto write = std::make_unique<QKeychain::WritePasswordJob>(service);
        write->setTextData(request.secret);
        job = std::move(write);
        break;
    }
    case KeychainJobRunner::Kind::Remove:
        job = std::make_unique<QKeychain::DeletePasswordJob>(service);
        break;
    }
    // The unique_ptr owns the job; deleting itself as well would free it twice.
    job->setAutoDelete(false);
    // Without a usable keyring the job fails instead of storing the secret in plain text.
    job->setInsecureFallback(false);
    job->setKey(request.key);
    return job;
}

// Any answer of the Secret Service (an error too) shows it is alive; no
// owner of its name means there is none to ask.
enum class Ping { Alive, NoService, Silent };

Ping pingOutcome(const QDBusPendingCall &call)
{
    if (!call.isError())
        return Ping::Alive;
    // Compared by name, as QDBusError has no type for this error.
    if (call.error().name() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner"))
        return Ping::NoService;
    switch (call.error().type()) {
    case QDBusError::ServiceUnknown:
        return Ping::NoService;
    case QDBusError::NoReply:
    case QDBusError::Timeout:
    case QDBusError::TimedOut:
    case QDBusError::Disconnected:
        return Ping::Silent;
    default:
        return Ping::Alive;
    }
}

} // namespace

KeychainJobRunner::Result KeychainJobRunner::run(const Request &request)
{
    Result result;
    if (m_stopWaiting) {
        result.end = End::StoppedWaiting;
        return result;
    }
    std::unique_ptr<QKeychain::Job> job = makeJob(request);
    QEventLoop loop;
    bool finished = false;
    // With the loop as context the connection ends with it, so a job that outlives this call
    // cannot reach the locals captured here.
    connect(job.get(), &QKeychain::Job::finished, &loop, [&loop, &finished] {
        finished = true;
        loop.quit();
    });

    // Time since the keyring last answered; without a service to ask it only grows.
    QElapsedTimer sinceAnswer;
    sinceAnswer.start();
    bool serviceToAsk = true;
    QDBusPendingCallWatcher *ping = nullptr;
    const QDBusMessage pingMessage = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.secrets"), QStringLiteral("/org/freedesktop/secrets"),
        QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
    QTimer check;
    check.setInterval(kAliveCheckMs);
    connect(&check, &QTimer::timeout, &loop, [&] {
        // Looked at only on a tick, so the wait ends at the first check after 5000 ms of silence,
        // and a stop is noticed within about 500 ms.
        if (m_stopWaiting || sinceAnswer.elapsed() > AnswerTimeoutMs) {
            loop.quit();
            return;
        }
        // One ping at a time: a non-null ping is still waiting for its answer.
        if (!serviceToAsk || ping)
            return;
        // As a child of the loop, a ping still unanswered when run() returns is deleted along with
        // it.
        ping = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(pingMessage, AnswerTimeoutMs),
                                           &loop);
        connect(ping, &QDBusPendingCallWatcher::finished, &loop, [&](QDBusPendingCallWatcher *answered) {
            switch (pingOutcome(*answered)) {
            case Ping::Alive:
                sinceAnswer.restart();
                break;
            case Ping::NoService:
                serviceToAsk = false;
                break;
            case Ping::Silent:
                break;
            }
            // Deleted later because its own signal is still being delivered.
            answered->deleteLater();
            ping = nullptr;
        });
    });
    check.start();
    job->start();
    loop.exec();

    // A job that finished is reported as such even if stopWaiting() came in the meantime.
    if (!finished) {
        result.end = m_stopWaiting ? End::StoppedWaiting : End::NoAnswer;
        // The job goes on in QtKeychain's queue; it deletes itself once the keyring answers.
        job.release()->setAutoDelete(true);
        return result;
    }
    result.end = End::Finished;
    result.error = job->error();
    result.errorString = job->errorString();
    // Only a read carries text; for the other kinds it stays empty.
    if (auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(job.get()))
        result.text = read->textData();
    return result;
}

// Only sets a flag that is not cleared again; the timer in run() picks it up on the keyring
// thread.
void KeychainJobRunner::stopWaiting()
{
    m_stopWaiting = true;
}
