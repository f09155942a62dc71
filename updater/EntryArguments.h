#pragma once

#include <QString>
#include <QStringList>

class ExtractArguments;

// The updater's command lines: stage 1's positional arguments into the run
// arguments, and the checks both stages make before anything is prepared or
// run: an https update address on the web service's host, an absolute
// installation folder (not "/") that holds the studio program, and program
// and user names without separators or shell characters. Nothing derived
// from them reaches a shell.
class EntryArguments
{
public:
    static constexpr int MaxNameLength = 64;

    // Version, update address, installation folder, program name, user name
    // and, optionally, the sign-in address (only up to its query: the whole
    // text is taken from the environment, platform/SignInHandOver).
    static void readStageOne(const QStringList &arguments, ExtractArguments *record);
    static bool check(const ExtractArguments &record, QString *why);

    // The description's address: ".json" appended to the address of a
    // package file ("exe", "dmg" or "deb", case-sensitive, of the decoded path).
    static QString descriptionAddress(const QString &address);
    // Letters, digits and ".-_@+"; no leading '-' or '.'. A user name may
    // be empty and may hold blanks.
    static bool isProgramName(const QString &name);
    static bool isUserName(const QString &name);
};
