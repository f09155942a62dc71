/*
 * Reads a text report line by line and builds a JSON event from it. Lines of the form "key value"
 * go into a hash up to the "backtrace" line; after it come thread lines and their frames, up to
 * "end". Frames are collected innermost first, as written, and turned round only when they go into
 * the event. Values missing from a short report fall back to defaults, but without the format line
 * or a valid event id there is no event.
 */
#include "CrashReportReader.h"

#include "EventStore.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <cstdlib>
#include <cstring>

#include <cxxabi.h>

namespace {

const QByteArray kFormatLine = QByteArrayLiteral("OCUVI-CRASH 1");
const QByteArray kBacktraceLine = QByteArrayLiteral("backtrace");
const QByteArray kEndLine = QByteArrayLiteral("end");
const QByteArray kThreadLine = QByteArrayLiteral("thread ");
const QByteArray kStacksFailedLine = QByteArrayLiteral("stacks-failed ");
// A report is a few kilobytes; anything far larger is not one of ours.
constexpr qint64 kMaxReportBytes = 4 * 1024 * 1024;

QString demangled(const QString &symbol)
{
    int status = -1;
    char *plain = abi::__cxa_demangle(symbol.toLatin1().constData(), nullptr, nullptr, &status);
    // Names that are not mangled, such as "main", fail here and are returned as they are.
    if (status != 0 || !plain)
        return symbol;
    const QString text = QString::fromLatin1(plain);
    // __cxa_demangle allocates its result with malloc, so it is released with free and not delete.
    std::free(plain);
    return text;
}

// One line of backtrace_symbols_fd: "file(symbol+0xoffset) [0xaddress]".
QJsonObject frameOf(const QString &line)
{
    // For example, "/usr/bin/app(_Z3runv+0x50) [0x401050]" gives the file, the symbol _Z3runv,
    // offset 0x50 and address 0x401050. In "/usr/bin/app(+0x1050) [0x401050]" the symbol is empty,
    // and a bare "[0x401050]" matches with only an address.
    static const QRegularExpression form(QStringLiteral(
        R"(^(?<file>[^(\[]*?)\s*(?:\((?<symbol>[^+)]*)(?:\+(?<offset>0x[0-9a-fA-F]+))?\))?\s*\[(?<address>0x[0-9a-fA-F]+)\]$)"));
    const QRegularExpressionMatch match = form.match(line.trimmed());
    // The empty object tells toEvent that the line is no frame, and it is skipped there.
    if (!match.hasMatch())
        return QJsonObject();
    QJsonObject frame{{QStringLiteral("instruction_addr"), match.captured(QStringLiteral("address"))}};
    const QString file = match.captured(QStringLiteral("file"));
    if (!file.isEmpty())
        frame.insert(QStringLiteral("package"), file);
    const QString symbol = match.captured(QStringLiteral("symbol"));
    if (!symbol.isEmpty()) {
        frame.insert(QStringLiteral("symbol"), symbol);
        frame.insert(QStringLiteral("function"), demangled(symbol));
    }
    // The offset counts from the symbol, or from the image's load address when
    // no symbol is known; either lets a server symbolicate the frame.
    bool hasOffset = false;
    const quint64 offset = match.captured(QStringLiteral("offset")).toULongLong(&hasOffset, 16);
    const quint64 address = match.captured(QStringLiteral("address")).toULongLong(nullptr, 16);
    // Address 0x401050 with offset 0x50 gives the base 0x401000. An offset larger than the address
    // would wrap round in unsigned arithmetic, so such a frame gets no base.
    if (hasOffset && offset <= address) {
        const QString base = QStringLiteral("0x") + QString::number(address - offset, 16);
        frame.insert(symbol.isEmpty() ? QStringLiteral("image_addr") : QStringLiteral("symbol_addr"), base);
    }
    return frame;
}

// One thread of the report: "thread <tid> <name>" and its frames.
struct ThreadStack
{
    qint64 id = 0;
    QString name;
    QList<QJsonObject> frames;
};

QJsonArray oldestFirst(const QList<QJsonObject> &written)
{
    QJsonArray frames;
    for (int i = written.size() - 1; i >= 0; --i)
        frames.append(written.at(i));
    return frames;
}

// Every thread with its frames, the crashed one marked; the crashed thread's
// own frames are the exception's.
QJsonArray threadValues(const QList<ThreadStack> &threads, qint64 crashedId)
{
    QJsonArray values;
    for (const ThreadStack &thread : threads) {
        // If the report has no thread field, both ids are 0: the section made for frames without a
        // thread line then still counts as the crashed thread.
        const bool crashed = thread.id == crashedId;
        QJsonObject value{{QStringLiteral("id"), thread.id},
                          {QStringLiteral("crashed"), crashed},
                          {QStringLiteral("current"), crashed}};
        if (!thread.name.isEmpty())
            value.insert(QStringLiteral("name"), thread.name);
        if (!crashed)
            value.insert(QStringLiteral("stacktrace"),
                         QJsonObject{{QStringLiteral("frames"), oldestFirst(thread.frames)}});
        values.append(value);
    }
    return values;
}

// Starts a thread's section; a report of one unnamed stack has frames before
// any thread line, which belong to the crashed thread.
void addThreadLine(QList<ThreadStack> &threads, const QByteArray &line)
{
    // Only the first space separates, so "thread 4242 render loop" gives id 4242 and the name
    // "render loop". Without a space the thread stays unnamed.
    const QByteArray rest = line.mid(kThreadLine.size());
    const int space = rest.indexOf(' ');
    ThreadStack thread;
    thread.id = (space < 0 ? rest : rest.left(space)).toLongLong();
    if (space >= 0)
        thread.name = QString::fromUtf8(rest.mid(space + 1));
    threads << thread;
}

// Innermost first, as written, without the handler's own frames: those up to
// the signal's return trampoline, or else up to the faulting instruction;
// oldest first, as servers expect.
QJsonArray stackFrames(const QList<QJsonObject> &written, const QString &faultingInstruction)
{
    // Stops one short of the end, so a trampoline in the last place cannot leave an empty stack.
    // The trampoline itself is dropped along with the frames before it.
    for (int i = 0; i + 1 < written.size(); ++i) {
        if (written.at(i).value(QStringLiteral("symbol")).toString() == QLatin1String("__restore_rt"))
            return oldestFirst(written.mid(i + 1));
    }
    // The addresses are compared as text, so the report's pc field has to use the same hexadecimal
    // form as the frame lines. The faulting frame itself is kept, as it is where the crash
    // happened.
    for (int i = 0; i < written.size(); ++i) {
        if (written.at(i).value(QStringLiteral("instruction_addr")).toString() == faultingInstruction)
            return oldestFirst(written.mid(i));
    }
    // With neither mark found, the handler's frames stay in: too many frames are better than none.
    return oldestFirst(written);
}

QString signalDescription(int number)
{
    // sigdescr_np returns null for a number it does not know; 200, for example, becomes "Signal
    // 200".
    const char *text = sigdescr_np(number);
    return text ? QString::fromLatin1(text) : QStringLiteral("Signal %1").arg(number);
}

} // namespace

bool CrashReportReader::toEvent(const QString &path, QJsonObject *event, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    // Checked before readAll, so an oversized file is never loaded into memory.
    if (file.size() > kMaxReportBytes) {
        *error = QStringLiteral("the report is too large");
        return false;
    }
    const QList<QByteArray> lines = file.readAll().split('\n');
    if (lines.isEmpty() || lines.first() != kFormatLine) {
        *error = QStringLiteral("the report has no known format line");
        return false;
    }

    QHash<QByteArray, QByteArray> fields;
    QList<ThreadStack> threads;
    QString stacksError;
    bool inBacktrace = false;
    // Turns true only at the "end" line; a report cut short keeps false and says so in the event's
    // extra data.
    bool complete = false;
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines.at(i);
        if (inBacktrace) {
            if (line == kEndLine) {
                complete = true;
                break;
            }
            // Thread and failure lines are tested before frameOf, which would find no frame in
            // them and lose their content.
            if (line.startsWith(kThreadLine)) {
                addThreadLine(threads, line);
                continue;
            }
            if (line.startsWith(kStacksFailedLine)) {
                stacksError = QString::fromUtf8(line.mid(kStacksFailedLine.size()));
                continue;
            }
            const QJsonObject frame = frameOf(QString::fromLocal8Bit(line));
            if (frame.isEmpty())
                continue;
            // Opens a section for the crashed thread, using the thread field of the header. This
            // relies on the header lines coming before the backtrace.
            if (threads.isEmpty())
                addThreadLine(threads, kThreadLine + fields.value("thread"));
            threads.last().frames << frame;
            continue;
        }
        if (line == kBacktraceLine) {
            inBacktrace = true;
            continue;
        }
        const int space = line.indexOf(' ');
        // Splits at the first space only, so the JSON of the scope line keeps its own spaces. A
        // line without a space, or with one at its start, has no key and is ignored; a repeated
        // key replaces the earlier value.
        if (space > 0)
            fields.insert(line.left(space), line.mid(space + 1));
    }

    const QString eventId = QString::fromLatin1(fields.value("event_id"));
    if (!EventStore::isEventId(eventId)) {
        *error = QStringLiteral("the report names no event id");
        return false;
    }

    // Damaged or missing scope text parses to an empty object, so the event is still built from
    // the other fields. The inserts below come after it and replace scope entries of the same
    // name.
    QJsonObject crash = QJsonDocument::fromJson(fields.value("scope")).object();
    crash.insert(QStringLiteral("event_id"), eventId);
    crash.insert(QStringLiteral("platform"), QStringLiteral("native"));
    crash.insert(QStringLiteral("level"), QStringLiteral("fatal"));
    bool hasTime = false;
    const qint64 seconds = fields.value("time").toLongLong(&hasTime);
    // Without a readable time field the file's last modification stands in, which is close to the
    // crash because that is when the report was written.
    const QDateTime when = hasTime ? QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC)
                                   : QFileInfo(file).lastModified().toUTC();
    crash.insert(QStringLiteral("timestamp"), when.toString(Qt::ISODate));

    const qint64 crashedId = fields.value("thread").toLongLong();
    QList<QJsonObject> written;
    for (const ThreadStack &thread : threads) {
        // The crashed thread's frames go into the exception below; threadValues leaves them out of
        // its own entry for that thread, so they are not sent twice.
        if (thread.id == crashedId)
            written = thread.frames;
    }
    // A missing or unreadable number becomes 0.
    const int number = fields.value("signal").toInt();
    const QString name = QString::fromLatin1(fields.value("signal_name", "UNKNOWN"));
    const QJsonObject signal{{QStringLiteral("number"), number},
                             {QStringLiteral("code"), fields.value("code").toInt()},
                             {QStringLiteral("name"), name}};
    // The value reads like "Segmentation fault at" followed by the address field as the report
    // wrote it.
    const QJsonObject exception{
        {QStringLiteral("type"), name},
        {QStringLiteral("value"), QStringLiteral("%1 at %2").arg(signalDescription(number),
                                                                QString::fromLatin1(fields.value("address")))},
        {QStringLiteral("mechanism"), QJsonObject{{QStringLiteral("type"), QStringLiteral("signalhandler")},
                                                  {QStringLiteral("handled"), false},
                                                  {QStringLiteral("synthetic"), true},
                                                  {QStringLiteral("meta"), QJsonObject{{QStringLiteral("signal"), signal}}}}},
        {QStringLiteral("stacktrace"),
         QJsonObject{{QStringLiteral("frames"), stackFrames(written, QString::fromLatin1(fields.value("pc")))}}}};
    crash.insert(QStringLiteral("exception"), QJsonObject{{QStringLiteral("values"), QJsonArray{exception}}});
    crash.insert(QStringLiteral("threads"), QJsonObject{{QStringLiteral("values"), threadValues(threads, crashedId)}});
    // Taken from the scope and extended, so that extra data set by the crashed run is kept.
    QJsonObject extra = crash.value(QStringLiteral("extra")).toObject();
    extra.insert(QStringLiteral("crash_report_complete"), complete);
    extra.insert(QStringLiteral("crashed_pid"), QString::fromLatin1(fields.value("pid")));
    if (!stacksError.isEmpty())
        extra.insert(QStringLiteral("other_threads_missing"), stacksError);
    crash.insert(QStringLiteral("extra"), extra);
    *event = crash;
    return true;
}
