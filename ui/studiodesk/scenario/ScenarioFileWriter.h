#pragma once

#include <QMutex>
#include <QString>
#include <QWaitCondition>

#include <functional>
#include <string>
#include <thread>

// Writes the scenario file on a thread of its own, so a save costs the
// interface thread next to nothing: the document is built here too, from
// what the save handed over, then written, flushed and renamed. Saves that
// come while one waits fold into one (only the newest document is built and
// written), so a burst of edits gives one or two writes. A failed write leaves the previous file as it was, is logged and
// is handed to the failure handler, on the writer's thread.
//
// save, flush and the destructor run on the interface thread; the writing
// runs on the writer's own thread.
class ScenarioFileWriter
{
public:
    using FailureHandler = std::function<void(const QString &path, const QString &reason)>;
    // Builds the document into the string it is given, on the writer's
    // thread; it must only read what it holds itself.
    using DocumentMaker = std::function<void(std::string &document)>;

    explicit ScenarioFileWriter(FailureHandler failed = FailureHandler());
    // Writes what still waits, then ends the thread.
    ~ScenarioFileWriter();
    Q_DISABLE_COPY(ScenarioFileWriter)

    // Hands the document for the file at path over and returns at once.
    void save(const QString &path, std::string document);
    // The same for a document the writer builds.
    void save(const QString &path, DocumentMaker make);
    // Returns once every document handed over is written or has failed.
    void flush();
    // Writes made so far, failed ones included.
    int writeCount();

private:
    // Writer thread.
    void run();
    bool takeDocument(QString *path, DocumentMaker *make);

    const FailureHandler m_failed;
    QMutex m_mutex;
    QWaitCondition m_wake;
    QWaitCondition m_done;
    QString m_path;
    DocumentMaker m_make;
    // Writer thread: the size of the last document, reserved for the next.
    size_t m_lastSize = 0;
    bool m_waiting = false;
    bool m_writing = false;
    bool m_hurry = false;
    bool m_stop = false;
    int m_writes = 0;
    std::thread m_thread;
};
