#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// "Report a problem": flushes the log, starts the uploader faultdesk of the
// application folder with the client-log address, and waits on a pool thread
// for the lock file the uploader holds while it works. The access token and
// the login secret reach the uploader on its standard input, never on its
// command line.
class DebugLogReport : public QObject
{
    Q_OBJECT

public:
    static constexpr int kStartPauseMs = 1000;
    static constexpr int kLockWaitMs = 10000;

    // program: the uploader; empty for <application folder>/faultdesk.
    explicit DebugLogReport(QObject *parent, const QString &program = QString());

    // One report; a report already waiting makes this one do nothing.
    void start();
    bool isRunning() const { return m_bRunning; }

    // The uploader's ten positions; 1 and 9 (the credentials) stay empty.
    static QStringList uploaderArguments();
    // Pool thread: waits 1 s, then up to 10 s for the uploader's lock. True
    // when the lock was obtained: the uploader is done.
    static bool checkUploadLog();

signals:
    // The uploader finished (true), or did not start or kept the lock past
    // the wait (false).
    void finished(bool uploaded);

private:
    bool startUploader() const;

    QString m_strProgram;
    bool m_bRunning = false;
};
