#pragma once

#include <QString>

// The second stage's command line on this system: the JSON text of the run
// arguments lies in a file of the user's runtime folder (mode 0600) whose
// path is the one argument, so nothing of it shows in the process list.
// The second stage reads the file once and deletes it.
class StageTwoFile
{
public:
    static constexpr qint64 MaxBytes = 64 * 1024;

    // A new file holding the text; its path, or empty when none was made.
    static QString write(const QString &json);
    // The text of a file this user owns, a plain file (no link) of mode
    // 0600 and at most MaxBytes, which is then deleted; false, with the
    // reason, for any other (left as it is).
    static bool take(const QString &path, QString *json, QString *why);
};
