#include "UpdaterLog.h"

#include "UpdaterVersion.h"

#include <QDateTime>
#include <QFile>
#include <QMutex>
#include <QTextStream>

namespace {

// The process's one log file and the mutex of its lines.
struct LogFile
{
    QMutex mutex;
    QString path;
};

LogFile &logFile()
{
    static LogFile file;
    return file;
}

} // namespace

QtMessageHandler UpdaterLog::install(const QString &path)
{
    {
        QMutexLocker locker(&logFile().mutex);
        logFile().path = path;
    }
    return qInstallMessageHandler(&UpdaterLog::handler);
}

QString UpdaterLog::path()
{
    QMutexLocker locker(&logFile().mutex);
    return logFile().path;
}

QString UpdaterLog::line(const QDateTime &time, const QString &message)
{
    return QStringLiteral("##%1## %2 %3")
        .arg(QLatin1String(UpdaterVersion::programName),
             QStringLiteral("(%1)").arg(time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"))), message);
}

void UpdaterLog::handler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg)
        return;
    const QString text = line(QDateTime::currentDateTime(), message);
    QMutexLocker locker(&logFile().mutex);
    QFile file(logFile().path);
    if (logFile().path.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    QTextStream stream(&file);
    stream.setCodec("System");
    stream << text << "\r\n";
    stream.flush();
}
