#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// What a fake helper program wrote about its own start: the argument list and
// the environment it was given. The fakes write it to
// $OCUVI_FAKE_RECORD_DIR/<program name>.json.
struct FakeHelperRecord
{
    bool valid = false;
    QString program;
    QStringList arguments;
    QHash<QString, QString> environment;

    static QString recordPath(const QString &recordDir, const QString &program);
    static FakeHelperRecord load(const QString &recordDir, const QString &program);
    // Polls until the record exists and parses, or the time runs out.
    static FakeHelperRecord waitFor(const QString &recordDir, const QString &program, int timeoutMs);
};
