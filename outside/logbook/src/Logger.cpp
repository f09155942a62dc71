/*
 * Takes over Qt's message handling and turns each message into one line of a log file. Initial()
 * opens the file, starts the buffer on its descriptor and installs writeMessage(), which hides
 * page tokens, formats the line, hands it to the buffer and forwards warnings and worse to the
 * handler found before. One global state holds the file, the buffer and that handler; where both
 * locks are needed, its mutex is taken before the buffer's. close() takes these steps back, and
 * messages then reach the earlier handler again.
 */
#include "Logger.h"

#include "LogBuffer.h"
#include "platform/UserFolders.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QVector>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

void writeMessage(QtMsgType type, const QMessageLogContext &context, const QString &message);

struct LogState
{
    QMutex mutex;
    QFile file;
    LogBuffer buffer;   // after the file: it is written out before the file closes
    QtMessageHandler previous = nullptr;

    // Called with the mutex held. Leaves a handler installed after ours in place.
    void restoreHandler()
    {
        // Installing a handler returns the one it replaces, so the swap also tells who was
        // current. If that was not writeMessage, somebody installed theirs later, and the second
        // call puts it back.
        const QtMessageHandler current = qInstallMessageHandler(previous);
        if (current != writeMessage)
            qInstallMessageHandler(current);
    }

    ~LogState()
    {
        QMutexLocker locker(&mutex);
        if (file.isOpen())
            restoreHandler();
    }
};

Q_GLOBAL_STATIC(LogState, logState)

bool isWarningOrWorse(QtMsgType type)
{
    return type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg;
}

const char *levelName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return "debug";
    case QtInfoMsg:
        return "info";
    case QtWarningMsg:
        return "warning";
    case QtCriticalMsg:
        return "critical";
    case QtFatalMsg:
        return "fatal";
    }
    return "unknown";
}

qint64 threadId()
{
    // Kept per thread, so the system call is made once and not for each line.
    static thread_local const qint64 id = gettid();
    return id;
}

// Local time, ISO 8601 with milliseconds. The text up to the seconds is kept
// per thread: converting to local time is the costly part of a log line.
QByteArray localTimestamp()
{
    // -1 matches no present second, so a thread's first line fills the text.
    static thread_local time_t cachedSecond = -1;
    static thread_local char secondText[32] = {};
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    if (now.tv_sec != cachedSecond) {
        tm parts;
        localtime_r(&now.tv_sec, &parts);
        strftime(secondText, sizeof secondText, "%Y-%m-%dT%H:%M:%S", &parts);
        cachedSecond = now.tv_sec;
    }
    char text[48];
    // Whole milliseconds, cut and not rounded: 7999999 ns gives ".007".
    const int length = std::snprintf(text, sizeof text, "%s.%03ld", secondText, long(now.tv_nsec / 1000000));
    return QByteArray(text, length);
}

void toStandardError(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    std::fprintf(stderr, "%s\n", qUtf8Printable(qFormatLogMessage(type, context, message)));
}

void forward(QtMessageHandler handler, QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (handler)
        handler(type, context, message);
    else
        toStandardError(type, context, message);
}

// A web page's one-time sign-in token travels in its address ("ctoken=");
// an address that reaches the log whole (a library's own warning quotes it)
// keeps the parameter but not its value.
QString withoutPageTokens(const QString &message)
{
    if (!message.contains(QLatin1String("ctoken="), Qt::CaseInsensitive))
        return message;
    // The value ends at "&", "#", white space, a quote or an angle bracket, so what follows in the
    // address stays readable. It needs at least one character, so an empty "ctoken=" is left as it
    // is. "?ctoken=Ab1&x=2" becomes "?ctoken=(hidden)&x=2"; the group keeps the parameter's own
    // upper and lower case.
    static const QRegularExpression token(QStringLiteral("(ctoken=)[^&#\\s'\"<>]+"),
                                          QRegularExpression::CaseInsensitiveOption);
    return QString(message).replace(token, QStringLiteral("\\1(hidden)"));
}

void writeMessage(QtMsgType type, const QMessageLogContext &context, const QString &rawMessage)
{
    const QString message = withoutPageTokens(rawMessage);
    // A message raised while writing or passing one on (a handler that logs,
    // or handlers that call each other in a loop) goes to standard error.
    static thread_local bool writing = false;
    // Null once the global state has been destroyed at exit; messages that come later still reach
    // standard error.
    LogState *state = logState();
    if (!state || writing) {
        toStandardError(type, context, message);
        return;
    }
    writing = true;
    // Formatted before the lock is taken, so threads wait for each other only while a line is
    // copied or written.
    const QByteArray line = Logger::formatLine(type, context, message);
    QtMessageHandler previous;
    bool written;
    {
        QMutexLocker locker(&state->mutex);
        previous = state->previous;
        written = state->file.isOpen();
        if (written)
            state->buffer.append(line, isWarningOrWorse(type));
    }
    // Called with the mutex released: the handler is foreign code and may be slow or wait for
    // another thread that logs. Without an open file messages of every level are passed on, as
    // nothing else would show them.
    if (!written || isWarningOrWorse(type))
        forward(previous, type, context, message);
    writing = false;
}

QString logBaseName(const QString &appName)
{
    QString name = appName.isEmpty() ? QCoreApplication::applicationName() : appName;
    if (name.isEmpty())
        name = QStringLiteral("Ocuvi");
    // Whatever could be special in a path or a file pattern becomes "_": "my app/2" gives
    // "my_app_2".
    return name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
}

// Keeps the newest logs of this name (by the time in their names), the
// current one always among them.
void pruneOldLogs(const QString &folderPath, const QString &baseName, const QString &currentPath)
{
    struct OldLog
    {
        QString stamp;
        qint64 pid;
        QString fileName;
    };
    // Stricter than the wildcard below, which for the name "app" would also find
    // "app_extra_20200101-000000_1.log". Only an exact name, stamp and process id make a file a
    // candidate for removal.
    const QRegularExpression pattern(QStringLiteral("^%1_(\\d{8}-\\d{6})_(\\d+)\\.log$")
                                         .arg(QRegularExpression::escape(baseName)));
    const QDir folder(folderPath);
    const QString currentName = QFileInfo(currentPath).fileName();
    QVector<OldLog> logs;
    const QStringList names = folder.entryList({baseName + QStringLiteral("_*.log")}, QDir::Files);
    for (const QString &name : names) {
        const QRegularExpressionMatch match = pattern.match(name);
        if (match.hasMatch() && name != currentName)
            logs.append({match.captured(1), match.captured(2).toLongLong(), name});
    }
    // One place is reserved for the current log, which is left out of the list. With 25 older
    // logs, 19 stay and the entries at 19 to 24, the six oldest, are removed.
    const int keepOthers = Logger::kKeptLogFiles - 1;
    if (logs.size() <= keepOthers)
        return;
    std::sort(logs.begin(), logs.end(), [](const OldLog &a, const OldLog &b) {
        // Newest first. The stamp has a fixed width with the year in front, so comparing it as
        // text compares the time; the process id settles the order within one second.
        return a.stamp != b.stamp ? a.stamp > b.stamp : a.pid > b.pid;
    });
    for (int i = keepOthers; i < logs.size(); ++i) {
        if (!QFile::remove(folder.filePath(logs[i].fileName)))
            qWarning("logbook: old log %s could not be removed", qPrintable(logs[i].fileName));
    }
}

} // namespace

bool Logger::Initial(const QString &appName, const QString &version)
{
    LogState *state = logState();
    if (!state)
        return false;
    // close() takes the state's mutex itself, so it must run before the lock below; QMutex is not
    // recursive.
    close();
    // localtime_r() need not read the time zone settings by itself, so they are loaded here before
    // lines are stamped.
    tzset();

    const QString folder = UserFolders::logDir();
    if (!UserFolders::ensure(folder)) {
        std::fprintf(stderr, "logbook: log folder %s cannot be created; logging to standard error only\n",
                     qUtf8Printable(folder));
        return false;
    }
    const QString baseName = logBaseName(appName);
    const qint64 pid = QCoreApplication::applicationPid();
    const QString path = QStringLiteral("%1/%2_%3_%4.log")
                             .arg(folder, baseName,
                                  QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")))
                             .arg(pid);
    {
        QMutexLocker locker(&state->mutex);
        state->file.setFileName(path);
        // The messages' lines wait in the log's own buffer, which a crash
        // handler can write out; the file itself buffers nothing.
        if (!state->file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
            std::fprintf(stderr, "logbook: %s cannot be opened (%s); logging to standard error only\n",
                         qUtf8Printable(path), qUtf8Printable(state->file.errorString()));
            return false;
        }
        // Set before the first byte is written, so the content is there only for the owner.
        state->file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // Goes directly to the file while the buffer is not yet started, which puts it ahead of
        // this session's messages.
        state->file.write(QStringLiteral("%1 %2 pid %3 log opened %4\n")
                              .arg(appName, version)
                              .arg(pid)
                              .arg(QDateTime::currentDateTime().toString(Qt::ISODateWithMs))
                              .toUtf8());
        state->buffer.start(state->file.handle());
        const QtMessageHandler previous = qInstallMessageHandler(writeMessage);
        // If writeMessage was already the current handler, storing it as the previous one would
        // make the log forward to itself; the handler stored earlier is kept instead.
        if (previous != writeMessage)
            state->previous = previous;
    }
    // Runs after the lock is released: its qWarning() comes back through writeMessage(), which
    // takes the same mutex and would wait forever.
    pruneOldLogs(folder, baseName, path);
    return true;
}

void Logger::flush()
{
    LogState *state = logState();
    if (!state)
        return;
    QMutexLocker locker(&state->mutex);
    if (state->file.isOpen())
        state->buffer.writeOut();
}

void Logger::flushAtCrash()
{
    // Never made here: building it would allocate.
    if (!logState.exists() || logState.isDestroyed())
        return;
    // Goes past the state's mutex on purpose, since the crashed thread may hold it; the buffer's
    // own lock is tried for a limited time only.
    logState()->buffer.writeOutAtCrash();
}

void Logger::close()
{
    LogState *state = logState();
    if (!state)
        return;
    QMutexLocker locker(&state->mutex);
    if (!state->file.isOpen())
        return;
    // The order matters: stop() writes the waiting lines and ends the flusher thread, so "log
    // closed" lands after them and nobody uses the descriptor once the file is closed. The closing
    // line is written directly because the stopped buffer would drop it.
    state->buffer.stop();
    state->file.write(formatLine(QtInfoMsg, QMessageLogContext(), QStringLiteral("log closed")));
    state->restoreHandler();
    state->file.close();
}

QString Logger::currentFilePath()
{
    LogState *state = logState();
    if (!state)
        return QString();
    QMutexLocker locker(&state->mutex);
    // The file keeps its name after closing, so isOpen() decides whether there is a current log.
    return state->file.isOpen() ? state->file.fileName() : QString();
}

QByteArray Logger::formatLine(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    QByteArray text = message.toUtf8();
    // One line per message, whatever the text holds.
    if (text.contains('\n') || text.contains('\r'))
        text.replace('\r', "\\r").replace('\n', "\\n");
    QByteArray line;
    line.reserve(64 + text.size());
    line += localTimestamp();
    line += ' ';
    line += levelName(type);
    line += " [";
    line += QByteArray::number(threadId());
    line += "] ";
    if (context.file) {
        line += context.file;
        line += ':';
        line += QByteArray::number(context.line);
        line += ' ';
    }
    if (context.function) {
        line += context.function;
        line += ' ';
    }
    line += text;
    line += '\n';
    return line;
}
