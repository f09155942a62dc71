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
    KeychainJobRunner::Result result;
    QSemaphore done;
};

} // namespace

KeychainSecretStore::~KeychainSecretStore()
{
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
    auto answer = std::make_shared<PendingAnswer>();
    const bool interfaceThread = QCoreApplication::instance()
                                 && QThread::currentThread() == QCoreApplication::instance()->thread();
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
    answer->done.acquire();
    *result = answer->result;
    switch (result->end) {
    case KeychainJobRunner::End::Finished:
        return true;
    case KeychainJobRunner::End::NoAnswer:
        qWarning("SecretStore: the keyring did not answer within %d ms", KeychainJobRunner::AnswerTimeoutMs);
        break;
    case KeychainJobRunner::End::StoppedWaiting:
        break;
    }
    if (!m_unanswered.exchange(true))
        qWarning("SecretStore: the keyring does not answer; secrets of this run are kept in memory only");
    return false;
}

bool KeychainSecretStore::write(const QString &key, const QString &secret)
{
    if (key.isEmpty())
        return false;
    KeychainJobRunner::Result result;
    if (!perform({KeychainJobRunner::Kind::Write, key, secret}, &result))
        return m_memory.write(key, secret);
    if (result.error == QKeychain::NoError)
        return true;
    qWarning("SecretStore: cannot store %s: %s", qPrintable(key), qPrintable(result.errorString));
    return false;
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
    if (result.error == QKeychain::EntryNotFound) {
        if (ok)
            *ok = true;
        return QString();
    }
    if (result.error != QKeychain::NoError) {
        qWarning("SecretStore: cannot read %s: %s", qPrintable(key), qPrintable(result.errorString));
        return QString();
    }
    if (ok)
        *ok = true;
    return result.text;
}

bool KeychainSecretStore::remove(const QString &key)
{
    if (key.isEmpty())
        return false;
    KeychainJobRunner::Result result;
    if (!perform({KeychainJobRunner::Kind::Remove, key, QString()}, &result))
        return m_memory.remove(key);
    if (result.error == QKeychain::NoError || result.error == QKeychain::EntryNotFound)
        return true;
    qWarning("SecretStore: cannot remove %s: %s", qPrintable(key), qPrintable(result.errorString));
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

void KeychainSecretStore::stopWaitingForKeyring()
{
    if (m_unanswered.exchange(true))
        return;
    qWarning("SecretStore: going on without the keyring; secrets of this run are kept in memory only");
    runner()->stopWaiting();
}
