#pragma once

#include <QByteArray>
#include <QString>

// One folder's files as one text body: each file under a header line, newest
// file first, each cut to its newest bytes so the whole stays within budget.
class LogPacker
{
public:
    static QByteArray pack(const QString &folder, const QByteArray &preamble, qint64 budget);
};
