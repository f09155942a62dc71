#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <deque>

// The analytics records not yet accepted by the collector, one compact JSON
// object a line, oldest first. While staging is on the file mirrors the queue:
// new records are appended, trims and removals rewrite it atomically. Not
// thread-safe: the client guards it.
class StagingFile
{
public:
    struct Record
    {
        qint64 serial = 0;   // increasing for the life of the process, never stored
        QByteArray line;
    };

    // Takes over the file: creates it empty when missing, keeps a file with
    // unreadable lines aside and rewrites it with the readable ones, and keeps
    // at most maxRecords of the newest.
    void open(const QString &path, int maxRecords);
    void setEnabled(bool enabled);

    void append(const QByteArray &line);
    QList<Record> oldest(int count) const;
    void removeUpTo(qint64 serial);
    int size() const;

private:
    void load();
    void push(const QByteArray &line);
    bool dropExcess();
    void rewrite();
    void appendToFile(const QByteArray &line);
    void reportWrite(bool ok);

    QString m_path;
    int m_maxRecords = 0;
    bool m_enabled = true;
    bool m_writeFailing = false;
    qint64 m_nextSerial = 1;
    std::deque<Record> m_records;
};
