/*
 * Keeps secrets in the desktop keyring and falls back to process memory once the keyring fails.
 * Calls to write, read and remove go through perform, which posts a request to the runner on its
 * own thread and waits for the answer. m_unanswered works as a latch: nothing here clears it, and
 * once it is set perform returns false at once, so callers turn to m_memory. A write counts as
 * kept only after a second job has read the same secret back.
 */
#include "KeychainSecretStore.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSemaphore>

#include <qt5keychain/keychain.h>

#include <memory>

namespace {

// One job's answer, handed from the keyring thread to the caller.
struct PendingAnswer
{
    // Written on the keyring thread before done is released and read by the caller after acquiring
    // it, so the semaphore is the only synchronisation it needs.
    KeychainJobRunner::Result result;
    QSemaphore done;
};

} // namespace

KeychainSecretStore::~KeychainSecretStore()
{
    // No runner means no job was ever posted and the thread never started. Otherwise the order
    // matters: waiting is broken off so a running job can return, the thread then leaves its event
    // loop, and the runner is deleted once nothing can run on it.
    if (!m_runner)
        return;
    m_runner->stopWaiting();
    m_thread.quit();
    m_thread.wait();
    delete m_runner;
}

// The keyring thread starts with the first job; it runs until the store ends.
KeychainJobRunner *KeychainSecretStore::runner()
{
    // Callers may arrive from several threads at once; call_once lets one build the runner while
    // the others wait for it. The runner moves before the thread starts, and requests posted early
    // stay queued until its event loop runs.
    std::call_once(m_started, [this] {
        m_thread.setObjectName(QStringLiteral("keyring"));
        m_runner = new KeychainJobRunner;
        m_runner->moveToThread(&m_thread);
        m_thread.start();
    });
    return m_runner;
}

bool KeychainSecretStore::perform(const KeychainJobRunner::Request &request, KeychainJobRunner::Result *result)
{
    if (m_unanswered)
        return false;
    KeychainJobRunner *jobs = runner();
    // Shared with the posted lambda, because the caller may wake and return while release() is
    // still running on the keyring thread.
    auto answer = std::make_shared<PendingAnswer>();
    const bool interfaceThread = QCoreApplication::instance()
                                 && QThread::currentThread() == QCoreApplication::instance()->thread();
    // Stands before the request is posted so that quit has a target. A job that ends before exec
    // begins does no harm: the queued quit is delivered only once the loop runs.
    QEventLoop loop;
    QEventLoop *waiting = interfaceThread ? &loop : nullptr;
    // The quit is sent before the answer is released: the loop still exists then.
    QMetaObject::invokeMethod(
        jobs,
        [jobs, request, answer, waiting] {
            answer->result = jobs->run(request);
            if (waiting)
                QMetaObject::invokeMethod(waiting, &QEventLoop::quit, Qt::QueuedConnection);
            answer->done.release();
        },
        Qt::QueuedConnection);
    if (waiting)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Needed on the interface thread as well: the loop can also end because the application quits,
    // and the result may be read only after the release.
    answer->done.acquire();
    *result = answer->result;
    switch (result->end) {
    case KeychainJobRunner::End::Finished:
        if (answerTaken(*result))
            return true;
        // A refused prompt, or a keyring that fails: asked again, it would ask the user again.
        qWarning("SecretStore: the keyring answered with an error: %s", qPrintable(result->errorString));
        m_refused = true;
        break;
    case KeychainJobRunner::End::NoAnswer:
        qWarning("SecretStore: the keyring did not answer within %d ms", KeychainJobRunner::AnswerTimeoutMs);
        break;
    case KeychainJobRunner::End::StoppedWaiting:
        break;
    }
    giveUpKeyring();
    return false;
}

void KeychainSecretStore::giveUpKeyring()
{
    // The exchange lets the warning appear only on the first change to true, so it stays silent
    // after stopWaitingForKeyring has set the flag.
    if (!m_unanswered.exchange(true))
        qWarning("SecretStore: the keyring is not used any more; secrets of this run are kept in memory only");
}

// A keyring whose first-use prompt the user dismissed answers the write
// without an error and stores nothing: only reading it back tells.
bool KeychainSecretStore::keptBack(const QString &key, const QString &secret)
{
    KeychainJobRunner::Result result;
    if (!perform({KeychainJobRunner::Kind::Read, key, QString()}, &result))
        return false;
    if (result.error == QKeychain::NoError && result.text == secret)
        return true;
    qWarning("SecretStore: the keyring did not keep the secret: its prompt was refused");
    m_refused = true;
    giveUpKeyring();
    return false;
}

// No entry is an answer too: nothing stored under the key.
bool KeychainSecretStore::answerTaken(const KeychainJobRunner::Result &result)
{
    return result.error == QKeychain::NoError || result.error == QKeychain::EntryNotFound;
}

bool KeychainSecretStore::write(const QString &key, const QString &secret)
{
    if (key.isEmpty())
        return false;
    KeychainJobRunner::Result result;
    if (!perform({KeychainJobRunner::Kind::Write, key, secret}, &result) || !keptBack(key, secret))
        return m_memory.write(key, secret);
    return true;
}

QString KeychainSecretStore::read(const QString &key, bool *ok)
{
    if (ok)
        *ok = false;
    if (key.isEmpty())
        return QString();
    KeychainJobRunner::Result result;
    if (!perform({KeychainJobRunner::Kind::Read, key, QString()}, &result))
        return m_memory.read(key, ok);
    if (ok)
        *ok = true;
    return result.error == QKeychain::EntryNotFound ? QString() : result.text;
}

bool KeychainSecretStore::remove(const QString &key)
{
    if (key.isEmpty())
        return false;
    KeychainJobRunner::Result result;
    if (perform({KeychainJobRunner::Kind::Remove, key, QString()}, &result))
        return true;
    // The keyring did not confirm the removal, so the result is false even though the copy in
    // memory is dropped.
    m_memory.remove(key);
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

bool KeychainSecretStore::keyringRefused() const
{
    return m_refused;
}

void KeychainSecretStore::stopWaitingForKeyring()
{
    if (m_unanswered.exchange(true))
        return;
    qWarning("SecretStore: going on without the keyring; secrets of this run are kept in memory only");
    runner()->stopWaiting();
}
