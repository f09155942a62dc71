#pragma once

#include <QObject>
#include <QString>

#include <atomic>

// Runs the keychain store's QtKeychain jobs, one at a time, on the keyring
// thread, where QtKeychain's own job queue lives for the whole run. Each job
// is waited for as long as the desktop's Secret Service answers: a keyring
// that shows the user a prompt (the password of a new keyring, an unlock)
// keeps answering and is waited for; one that stops answering, or a wait the
// user gave up, ends the wait. Without a Secret Service on the session bus
// (another backend) a job is waited for at most AnswerTimeoutMs.
// run() runs on the keyring thread only; stopWaiting() on any thread.
class KeychainJobRunner : public QObject
{
    Q_OBJECT

public:
    static constexpr int AnswerTimeoutMs = 5000;

    enum class Kind { Read, Write, Remove };
    enum class End {
        Finished,      // the job's own answer (which may be an error)
        NoAnswer,      // the keyring stopped answering
        StoppedWaiting // the user went on without the keyring
    };
    struct Request
    {
        Kind kind = Kind::Read;
        QString key;
        QString secret;
    };
    struct Result
    {
        End end = End::NoAnswer;
        int error = 0;   // QKeychain::Error
        QString errorString;
        QString text;
    };

    Result run(const Request &request);
    // Ends the job's wait, and every later one at once.
    void stopWaiting();

private:
    std::atomic<bool> m_stopWaiting{false};
};
