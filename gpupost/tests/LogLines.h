#pragma once

#include <QString>
#include <QStringList>

// The lines a gpupost object logs through its callback, collected for the
// tests (one process, one list).
class LogLines
{
public:
    static int collect(int level, const char *text)
    {
        list().append(QString::number(level) + QLatin1Char(' ') + QString::fromUtf8(text));
        return 0;
    }
    static void *callback() { return reinterpret_cast<void *>(&LogLines::collect); }
    static void clear() { list().clear(); }
    static int count(const QString &part)
    {
        int n = 0;
        for (const QString &line : list())
            n += line.contains(part) ? 1 : 0;
        return n;
    }
    static QString all() { return list().join(QString()); }
    static QStringList &list()
    {
        static QStringList lines;
        return lines;
    }
};
