#include "ScenarioFileWriter.h"

#include "platform/UserJsonFile.h"

#include <QDeadlineTimer>
#include <QMutexLocker>

#include <utility>

namespace {

// How long the writer lets more saves come before it writes: an edit that
// saves on every step (a drag, typing) folds into one write per interval.
constexpr int kFoldMs = 100;

} // namespace

ScenarioFileWriter::ScenarioFileWriter(FailureHandler failed)
    : m_failed(std::move(failed))
    , m_thread([this] { run(); })
{
}

ScenarioFileWriter::~ScenarioFileWriter()
{
    {
        QMutexLocker lock(&m_mutex);
        m_stop = true;
        m_hurry = true;
        m_wake.wakeAll();
    }
    m_thread.join();
}

void ScenarioFileWriter::save(const QString &path, std::string document)
{
    auto ready = std::make_shared<std::string>(std::move(document));
    save(path, [ready](std::string &into) { into = std::move(*ready); });
}

void ScenarioFileWriter::save(const QString &path, DocumentMaker make)
{
    QMutexLocker lock(&m_mutex);
    m_path = path;
    m_make = std::move(make);
    m_waiting = true;
    m_wake.wakeAll();
}

void ScenarioFileWriter::flush()
{
    QMutexLocker lock(&m_mutex);
    m_hurry = true;
    m_wake.wakeAll();
    while (m_waiting || m_writing)
        m_done.wait(&m_mutex);
    m_hurry = false;
}

int ScenarioFileWriter::writeCount()
{
    QMutexLocker lock(&m_mutex);
    return m_writes;
}

void ScenarioFileWriter::run()
{
    QString path;
    DocumentMaker make;
    while (takeDocument(&path, &make)) {
        std::string document;
        document.reserve(m_lastSize);
        make(document);
        make = DocumentMaker();
        m_lastSize = document.size();
        QString reason;
        if (!UserJsonFile::writeLogged(path, document.data(), qint64(document.size()), "the scenario", &reason)
            && m_failed)
            m_failed(path, reason);
        QMutexLocker lock(&m_mutex);
        m_writing = false;
        ++m_writes;
        m_done.wakeAll();
    }
}

// Waits for a document, then lets the fold interval pass unless a flush or
// the end hurries it; false once stopped with nothing left to write.
bool ScenarioFileWriter::takeDocument(QString *path, DocumentMaker *make)
{
    QMutexLocker lock(&m_mutex);
    while (!m_waiting && !m_stop)
        m_wake.wait(&m_mutex);
    if (!m_waiting)
        return false;
    const QDeadlineTimer fold(kFoldMs);
    while (!m_hurry && !fold.hasExpired())
        m_wake.wait(&m_mutex, fold);
    *path = m_path;
    *make = std::move(m_make);
    m_make = DocumentMaker();
    m_waiting = false;
    m_writing = true;
    return true;
}
