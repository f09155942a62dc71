#pragma once

#include <QString>

// "Start with the desktop": an XDG autostart entry "ocuvi.desktop" in
// $XDG_CONFIG_HOME/autostart (default ~/.config/autostart) whose Exec line
// names this program. The Exec line is built only from the executable's own
// path, escaped as desktop entries require. A file of that name
// that names another program (another installation, one the user wrote) is
// never overwritten or removed. Nothing outside the folder is touched.
class AutoStartEntry
{
public:
    enum class State {
        Absent,    // no entry
        Ours,      // the entry starts this program
        Foreign,   // an entry of that name starts something else, or cannot be read
    };

    // executable: the program's absolute path; folder: the autostart folder.
    explicit AutoStartEntry(const QString &executable = QString(), const QString &folder = QString());

    static QString defaultFolder();
    static const char *fileName();   // "ocuvi.desktop"

    QString filePath() const;
    State state() const;
    bool isEnabled() const { return state() == State::Ours; }
    // Writes (atomically) or removes the entry; false, with a log line, when
    // the folder cannot be written or a foreign entry is in the way.
    bool setEnabled(bool enabled);

    // The Exec value for program: the path quoted, with the characters the
    // Exec key reserves escaped and "%" doubled.
    static QString execValue(const QString &program);
    // The program an Exec value starts (its first argument, unescaped);
    // empty when the value does not parse.
    static QString programOfExec(const QString &value);

private:
    QString m_executable;
    QString m_folder;
};
