/*
 * Reads back the JSON record of a fake helper's start: waitFor() repeats load(), which finds the
 * file through recordPath(), and the valid flag alone tells the caller whether a record was read.
 */
#include "FakeHelperRecord.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

QString FakeHelperRecord::recordPath(const QString &recordDir, const QString &program)
{
    return recordDir + '/' + program + QStringLiteral(".json");
}

FakeHelperRecord FakeHelperRecord::load(const QString &recordDir, const QString &program)
{
    FakeHelperRecord record;
    QFile file(recordPath(recordDir, program));
    if (!file.open(QIODevice::ReadOnly))
        return record;
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    // Text cut off in mid-write doesn't parse and gives an empty object too, so the record stays
    // invalid and waitFor() tries again.
    if (root.isEmpty())
        return record;
    record.valid = true;
    record.program = root.value("program").toString();
    for (const QJsonValue &value : root.value("arguments").toArray())
        record.arguments << value.toString();
    const QJsonObject env = root.value("environment").toObject();
    for (auto it = env.begin(); it != env.end(); ++it)
        record.environment.insert(it.key(), it.value().toString());
    return record;
}

FakeHelperRecord FakeHelperRecord::waitFor(const QString &recordDir, const QString &program, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        FakeHelperRecord record = load(recordDir, program);
        // The deadline is checked after the load, so a timeout of 0 still gets one try.
        if (record.valid || deadline.hasExpired())
            return record;
        QThread::msleep(20);
    }
}
