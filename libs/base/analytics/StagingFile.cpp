/*
 * Holds a bounded queue of JSON records in memory and copies it to a file. open() fills the queue
 * from disk through load(); append() adds at the back, oldest() copies from the front, and
 * removeUpTo() takes records off the front by serial. A plain append adds one line to the file,
 * while a change at the front or of the enabled state goes through rewrite(). A failed write
 * leaves the queue intact and sets m_writeFailing, after which the next append replaces the whole
 * file.
 */
#include "StagingFile.h"

#include "platform/FileQuarantine.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {

// 5000 records of a few kilobytes each stay far below this; a larger file is
// not one this client wrote.
constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Valid JSON is not enough: [1,2,3] is refused just like a truncated line, because a record must
// be an object with a string "event".
bool isRecordLine(const QByteArray &line)
{
    const QJsonDocument document = QJsonDocument::fromJson(line);
    return document.isObject() && document.object().value(QStringLiteral("event")).isString();
}

} // namespace

void StagingFile::open(const QString &path, int maxRecords)
{
    m_path = path;
    m_maxRecords = maxRecords;
    // m_nextSerial is not reset here, so a serial handed out before a second open() cannot match a
    // record loaded by it.
    m_records.clear();
    load();
}

void StagingFile::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    rewrite();
}

void StagingFile::load()
{
    const QFileInfo info(m_path);
    if (!info.exists()) {
        rewrite();
        return;
    }
    // Checked before readAll(), which would bring the whole file into memory.
    if (info.size() > kMaxFileBytes) {
        qWarning("analytics: staging file %s is too large to be ours", qPrintable(m_path));
        FileQuarantine::keepAside(m_path);
        rewrite();
        return;
    }
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("analytics: cannot read the staging file %s", qPrintable(m_path));
        return;
    }
    int unreadable = 0;
    const QList<QByteArray> lines = file.readAll().split('\n');
    file.close();
    for (const QByteArray &raw : lines) {
        const QByteArray line = raw.trimmed();
        // The newline after the last record makes split() yield an empty last element, which is
        // not damage.
        if (line.isEmpty())
            continue;
        if (!isRecordLine(line)) {
            ++unreadable;
            continue;
        }
        push(line);
    }
    const bool trimmed = dropExcess();
    if (unreadable > 0) {
        qWarning("analytics: %d unreadable lines in the staging file", unreadable);
        // Has to come before the rewrite, which replaces the damaged content.
        FileQuarantine::keepAside(m_path);
    }
    if (unreadable > 0 || trimmed)
        rewrite();
    qInfo("analytics: %d staged events", int(m_records.size()));
}

void StagingFile::append(const QByteArray &line)
{
    push(line);
    // Dropped records are still in the file and an append cannot take them out. The rewrite also
    // covers the new line, so it is not appended as well.
    if (dropExcess())
        rewrite();
    else
        appendToFile(line);
}

QList<StagingFile::Record> StagingFile::oldest(int count) const
{
    QList<Record> records;
    for (auto it = m_records.cbegin(); it != m_records.cend() && records.size() < count; ++it)
        records.append(*it);
    return records;
}

void StagingFile::removeUpTo(qint64 serial)
{
    bool removed = false;
    // Compares serials instead of counting, because dropExcess() may have run since the records
    // were handed out: with 1 and 2 handed out and 1 dropped, removeUpTo(2) removes just 2.
    while (!m_records.empty() && m_records.front().serial <= serial) {
        m_records.pop_front();
        removed = true;
    }
    if (removed)
        rewrite();
}

int StagingFile::size() const
{
    return int(m_records.size());
}

void StagingFile::push(const QByteArray &line)
{
    m_records.push_back(Record{m_nextSerial++, line});
}

bool StagingFile::dropExcess()
{
    if (int(m_records.size()) <= m_maxRecords)
        return false;
    // With 5 records and a limit of 2, excess is 3 and the two newest stay.
    const int excess = int(m_records.size()) - m_maxRecords;
    m_records.erase(m_records.begin(), m_records.begin() + excess);
    qWarning("analytics: staging is full; dropped the %d oldest events", excess);
    return true;
}

// With staging off the file stays empty, so a later start cannot send again
// what this one already sent from memory.
void StagingFile::rewrite()
{
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)) {
        reportWrite(false);
        return;
    }
    // Set before the first record is written, so the content is not exposed under wider
    // permissions.
    file.setPermissions(kOwnerOnly);
    if (m_enabled) {
        for (const Record &record : m_records) {
            file.write(record.line);
            file.write("\n", 1);
        }
    }
    // QSaveFile remembers a failed write and commit() then returns false, leaving the old file in
    // place; the writes above need no checks of their own.
    reportWrite(file.commit());
}

void StagingFile::appendToFile(const QByteArray &line)
{
    if (!m_enabled)
        return;
    if (m_writeFailing) {
        // The file may hold a partial line or miss earlier records: write it whole.
        rewrite();
        return;
    }
    QFile file(m_path);
    // Asked before open(), which creates a missing file.
    const bool created = !file.exists();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        reportWrite(false);
        return;
    }
    if (created)
        file.setPermissions(kOwnerOnly);
    const QByteArray text = line + '\n';
    // A short write counts as a failure, and flush() brings out errors that QFile's buffer would
    // hide until later.
    reportWrite(file.write(text) == text.size() && file.flush());
}

// One warning while writing fails, one line when it works again.
void StagingFile::reportWrite(bool ok)
{
    if (ok == !m_writeFailing)
        return;
    m_writeFailing = !ok;
    if (ok)
        qInfo("analytics: the staging file %s is written again", qPrintable(m_path));
    else
        qWarning("analytics: cannot write the staging file %s; events are kept in memory", qPrintable(m_path));
}
