#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Parsers of /proc texts, apart from the reading so that broken or truncated
// text can be fed to them. Each returns false/empty/-1 on text it does not know.
class ProcStatParser
{
public:
    // The first "model name" of /proc/cpuinfo.
    static QString cpuModelName(const QByteArray &cpuinfo);
    // "<key>: <n> kB" of /proc/meminfo or /proc/<pid>/status, in megabytes; -1 when absent.
    static double kilobyteFieldMb(const QByteArray &text, const QByteArray &key);
    // The first "cpu" line of /proc/stat: all jiffies, and idle + iowait.
    static bool systemTimes(const QByteArray &stat, quint64 *total, quint64 *idle);
    // utime + stime of /proc/<pid>/stat.
    static bool processTimes(const QByteArray &stat, quint64 *ticks);
    // starttime of /proc/<pid>/stat: clock ticks after boot.
    static bool startTime(const QByteArray &stat, quint64 *ticks);
    // The parent's process id (field 4) of /proc/<pid>/stat.
    static bool parentPid(const QByteArray &stat, quint64 *pid);

private:
    static QList<QByteArray> fieldsAfterName(const QByteArray &stat);
};
