/*
 * Switches start at login on or off by writing or deleting one desktop entry, and tells whether
 * that entry is this program's own. On the way out, the executable's path goes through execValue
 * into the file; on the way back, execOfEntry finds the Exec value, programOfExec decodes it, and
 * state() compares the result with m_executable as text. setEnabled asks state() first and changes
 * nothing when the entry is foreign. The state is not cached, so each query looks at the disk
 * again.
 */
#include "AutoStartEntry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// The escapes a desktop-entry string value takes: "\s \n \t \r \\".
QString escapeDesktopString(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        if (c == QLatin1Char('\\'))
            out += QLatin1String("\\\\");
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else if (c == QLatin1Char('\t'))
            out += QLatin1String("\\t");
        else if (c == QLatin1Char('\r'))
            out += QLatin1String("\\r");
        else
            out += c;
    }
    return out;
}

// Works in one pass, so an escaped backslash followed by an n stays a backslash and an n. A lone
// backslash at the end or an unknown escape gives false, and out then holds just the part read so
// far.
bool unescapeDesktopString(const QString &text, QString &out)
{
    out.clear();
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\\')) {
            out += c;
            continue;
        }
        if (++i >= text.size())
            return false;
        switch (text.at(i).unicode()) {
        case 's': out += QLatin1Char(' '); break;
        case 'n': out += QLatin1Char('\n'); break;
        case 't': out += QLatin1Char('\t'); break;
        case 'r': out += QLatin1Char('\r'); break;
        case '\\': out += QLatin1Char('\\'); break;
        default: return false;
        }
    }
    return true;
}

// The Exec value of the [Desktop Entry] group; empty when there is none.
QString execOfEntry(const QByteArray &content)
{
    bool inMainGroup = false;
    for (const QByteArray &raw : content.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Each group header sets the flag anew, so an Exec line under an action group is not
            // taken for the entry's own.
            inMainGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inMainGroup || !line.startsWith(QLatin1String("Exec")))
            continue;
        // The prefix test above lets longer keys such as "Execute" through; comparing the trimmed
        // text before the first "=" drops them and still accepts "Exec = /usr/bin/x".
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq > 0 && line.left(eq).trimmed() == QLatin1String("Exec"))
            return line.mid(eq + 1).trimmed();
    }
    return QString();
}

} // namespace

AutoStartEntry::AutoStartEntry(const QString &executable, const QString &folder)
    : m_executable(executable.isEmpty() ? QCoreApplication::applicationFilePath() : executable)
    , m_folder(folder.isEmpty() ? defaultFolder() : folder)
{
}

QString AutoStartEntry::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/autostart");
}

const char *AutoStartEntry::fileName()
{
    return "ocuvi.desktop";
}

QString AutoStartEntry::filePath() const
{
    return m_folder + QLatin1Char('/') + QLatin1String(fileName());
}

// Escapes in two layers: first the quoting of the Exec key, then that of a string value. /opt/a$b
// becomes "/opt/a\$b" and is stored as "/opt/a\\$b"; /opt/50% is stored as "/opt/50%%", since a
// single % would start a field code.
QString AutoStartEntry::execValue(const QString &program)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : program) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted += QLatin1Char('"');
    quoted.replace(QLatin1Char('%'), QLatin1String("%%"));
    return escapeDesktopString(quoted);
}

// Takes the layers of execValue off in reverse order, so a path that went through execValue comes
// back unchanged; state() relies on that to recognise its own entry.
QString AutoStartEntry::programOfExec(const QString &value)
{
    QString text;
    if (!unescapeDesktopString(value, text))
        return QString();
    text.replace(QLatin1String("%%"), QLatin1String("%"));
    QString program;
    // Without quotes the program ends at the first space. A backslash in it counts as not
    // parseable.
    if (!text.startsWith(QLatin1Char('"'))) {
        program = text.section(QLatin1Char(' '), 0, 0);
        return program.contains(QLatin1Char('\\')) ? QString() : program;
    }
    for (int i = 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"'))
            return program;
        if (c == QLatin1Char('\\')) {
            if (++i >= text.size())
                return QString();
            program += text.at(i);
            continue;
        }
        program += c;
    }
    return QString();   // no closing quote
}

AutoStartEntry::State AutoStartEntry::state() const
{
    QFile file(filePath());
    if (!file.exists())
        return State::Absent;
    if (!file.open(QIODevice::ReadOnly))
        return State::Foreign;
    // A missing or unparseable Exec, or one beyond the first 64 KiB, gives an empty or different
    // text, so the entry counts as Foreign and setEnabled leaves it alone.
    const QString program = programOfExec(execOfEntry(file.read(64 * 1024)));
    return program == m_executable ? State::Ours : State::Foreign;
}

bool AutoStartEntry::setEnabled(bool enabled)
{
    const State now = state();
    if (now == State::Foreign) {
        qWarning("AutoStartEntry: %s starts another program; left as it is", qPrintable(filePath()));
        return false;
    }
    if (!enabled) {
        if (now == State::Absent || QFile::remove(filePath()))
            return true;
        qWarning("AutoStartEntry: %s cannot be removed", qPrintable(filePath()));
        return false;
    }
    if (!QDir().mkpath(m_folder)) {
        qWarning("AutoStartEntry: the folder %s cannot be made", qPrintable(m_folder));
        return false;
    }
    // The text goes to a temporary file that replaces the entry only in commit(), so a failure
    // before that leaves an earlier entry whole.
    QSaveFile file(filePath());
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning("AutoStartEntry: %s cannot be written", qPrintable(filePath()));
        return false;
    }
    const QString entry = QStringLiteral("[Desktop Entry]\nType=Application\nName=Ocuvi\nExec=%1\n"
                                         "X-GNOME-Autostart-enabled=true\n")
                              .arg(execValue(m_executable));
    file.write(entry.toUtf8());
    // A failed write needs no check of its own: QSaveFile remembers it and commit() returns false.
    if (file.commit())
        return true;
    qWarning("AutoStartEntry: %s cannot be written", qPrintable(filePath()));
    return false;
}
