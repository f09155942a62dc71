#include "KeychainSecretStore.h"

#include <QEventLoop>
#include <QMutexLocker>
#include <QTimer>
#include <QVariant>

#include <qt5keychain/keychain.h>

#include <memory>

namespace {

constexpr int kJobTimeoutMs = 5000;

// A job that outlived its wait deletes itself once the keyring answers.
struct JobDeleter
{
    void operator()(QKeychain::Job *job) const
    {
        if (job->property("ocuviTimedOut").toBool())
            job->setAutoDelete(true);
        else
            delete job;
    }
};

template<typename T>
using JobPtr = std::unique_ptr<T, JobDeleter>;

template<typename T>
JobPtr<T> makeJob()
{
    return JobPtr<T>(new T(QStringLiteral("Ocuvi")));
}

} // namespace

void KeychainSecretStore::prepare(QKeychain::Job &job, const QString &key)
{
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.setKey(key);
}

KeychainSecretStore::Outcome KeychainSecretStore::run(QKeychain::Job &job)
{
    if (m_answered)
        return runJob(job) ? Outcome::Finished : Outcome::TimedOut;
    QMutexLocker probe(&m_probeMutex);
    if (m_unanswered)
        return Outcome::InMemory;
    if (runJob(job)) {
        m_answered = true;
        return Outcome::Finished;
    }
    m_unanswered = true;
    qWarning("SecretStore: the keyring does not answer; secrets of this run are kept in memory only");
    return Outcome::InMemory;
}

bool KeychainSecretStore::runJob(QKeychain::Job &job)
{
    QEventLoop loop;
    bool finished = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&loop, &finished] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(kJobTimeoutMs, &loop, &QEventLoop::quit);
    job.start();
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!finished) {
        job.setProperty("ocuviTimedOut", true);
        qWarning("SecretStore: the keyring did not answer within %d ms", kJobTimeoutMs);
    }
    return finished;
}

bool KeychainSecretStore::write(const QString &key, const QString &secret)
{
    if (key.isEmpty())
        return false;
    auto job = makeJob<QKeychain::WritePasswordJob>();
    prepare(*job, key);
    job->setTextData(secret);
    switch (run(*job)) {
    case Outcome::InMemory:
        return m_memory.write(key, secret);
    case Outcome::TimedOut:
        return false;
    case Outcome::Finished:
        break;
    }
    if (job->error() == QKeychain::NoError)
        return true;
    qWarning("SecretStore: cannot store %s: %s", qPrintable(key), qPrintable(job->errorString()));
    return false;
}

QString KeychainSecretStore::read(const QString &key, bool *ok)
{
    if (ok)
        *ok = false;
    if (key.isEmpty())
        return QString();
    auto job = makeJob<QKeychain::ReadPasswordJob>();
    prepare(*job, key);
    switch (run(*job)) {
    case Outcome::InMemory:
        return m_memory.read(key, ok);
    case Outcome::TimedOut:
        return QString();
    case Outcome::Finished:
        break;
    }
    if (job->error() == QKeychain::EntryNotFound) {
        if (ok)
            *ok = true;
        return QString();
    }
    if (job->error() != QKeychain::NoError) {
        qWarning("SecretStore: cannot read %s: %s", qPrintable(key), qPrintable(job->errorString()));
        return QString();
    }
    if (ok)
        *ok = true;
    return job->textData();
}

bool KeychainSecretStore::remove(const QString &key)
{
    if (key.isEmpty())
        return false;
    auto job = makeJob<QKeychain::DeletePasswordJob>();
    prepare(*job, key);
    switch (run(*job)) {
    case Outcome::InMemory:
        return m_memory.remove(key);
    case Outcome::TimedOut:
        return false;
    case Outcome::Finished:
        break;
    }
    if (job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound)
        return true;
    qWarning("SecretStore: cannot remove %s: %s", qPrintable(key), qPrintable(job->errorString()));
    return false;
}

QString KeychainSecretStore::backendName() const
{
    return QStringLiteral("keychain");
}

bool KeychainSecretStore::keyringUnanswered() const
{
    return m_unanswered;
}
