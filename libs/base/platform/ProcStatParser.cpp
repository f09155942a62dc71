/*
 * Picks single values out of /proc texts passed in as bytes. Texts of "key: value" lines go
 * through fieldValue, process stat lines through fieldsAfterName, and numbers through toCounter.
 * Field counts are checked before indexing, so shortened text ends in a failure value.
 */
#include "ProcStatParser.h"

#include <QList>

namespace {

// "key<spaces/tabs>: value" -> value, for the line whose key matches exactly.
bool fieldValue(const QByteArray &text, const QByteArray &key, QByteArray *value)
{
    // The first match wins, which matters in cpuinfo, where the key comes back for each processor.
    for (const QByteArray &line : text.split('\n')) {
        const int colon = line.indexOf(':');
        if (colon < 0 || line.left(colon).trimmed() != key)
            continue;
        *value = line.mid(colon + 1).trimmed();
        return true;
    }
    return false;
}

bool toCounter(const QByteArray &field, quint64 *value)
{
    // A failed conversion stores 0 in value, so callers must go by the returned flag.
    bool ok = false;
    *value = field.toULongLong(&ok);
    return ok;
}

} // namespace

QString ProcStatParser::cpuModelName(const QByteArray &cpuinfo)
{
    QByteArray value;
    if (!fieldValue(cpuinfo, QByteArrayLiteral("model name"), &value))
        return QString();
    return QString::fromUtf8(value).simplified();
}

double ProcStatParser::kilobyteFieldMb(const QByteArray &text, const QByteArray &key)
{
    QByteArray value;
    if (!fieldValue(text, key, &value))
        return -1;
    const QList<QByteArray> parts = value.simplified().split(' ');
    // Any other unit or shape is refused rather than misread; "16384 kB" passes and gives 16.0.
    if (parts.size() != 2 || parts.at(1) != "kB")
        return -1;
    quint64 kilobytes = 0;
    if (!toCounter(parts.at(0), &kilobytes))
        return -1;
    return kilobytes / 1024.0;
}

bool ProcStatParser::systemTimes(const QByteArray &stat, quint64 *total, quint64 *idle)
{
    // split returns at least one element even for empty text, so constFirst has something to
    // return. The name must be exactly "cpu": a per-processor line such as "cpu0" is refused.
    const QByteArray firstLine = stat.split('\n').constFirst();
    const QList<QByteArray> fields = firstLine.simplified().split(' ');
    // cpu user nice system idle iowait ...
    if (fields.size() < 6 || fields.first() != "cpu")
        return false;
    quint64 sum = 0;
    quint64 values[2] = {0, 0};
    // "cpu 10 0 5 80 5" gives a total of 100 and an idle of 85. The outputs are written only after
    // the whole line has parsed, so a bad field leaves them untouched.
    for (int i = 1; i < fields.size(); ++i) {
        quint64 value = 0;
        if (!toCounter(fields.at(i), &value))
            return false;
        sum += value;
        if (i == 4 || i == 5)
            values[i - 4] = value;
    }
    *total = sum;
    *idle = values[0] + values[1];
    return true;
}

// The fields of /proc/<pid>/stat after the command name, which may hold
// spaces and parentheses: counted from the last ')'. fields[0] is field 3.
QList<QByteArray> ProcStatParser::fieldsAfterName(const QByteArray &stat)
{
    // In "7 (a) b) S 1" the last ')' is the one before S, so the list starts with "S", "1".
    const int close = stat.lastIndexOf(')');
    if (close < 0)
        return {};
    return stat.mid(close + 1).simplified().split(' ');
}

bool ProcStatParser::startTime(const QByteArray &stat, quint64 *ticks)
{
    // The list starts at field 3, so field n sits at index n - 3: 22 - 3 = 19, which needs 20
    // entries.
    const QList<QByteArray> fields = fieldsAfterName(stat);
    // starttime is field 22.
    return fields.size() >= 20 && toCounter(fields.at(19), ticks);
}

bool ProcStatParser::parentPid(const QByteArray &stat, quint64 *pid)
{
    const QList<QByteArray> fields = fieldsAfterName(stat);
    // After the name: state(3) ppid(4).
    return fields.size() >= 2 && toCounter(fields.at(1), pid);
}

bool ProcStatParser::processTimes(const QByteArray &stat, quint64 *ticks)
{
    const QList<QByteArray> fields = fieldsAfterName(stat);
    // After the name: state(3) ... utime(14) stime(15), so indexes 11 and 12.
    if (fields.size() < 13)
        return false;
    quint64 utime = 0;
    quint64 stime = 0;
    if (!toCounter(fields.at(11), &utime) || !toCounter(fields.at(12), &stime))
        return false;
    *ticks = utime + stime;
    return true;
}
