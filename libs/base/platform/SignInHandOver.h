#pragma once

#include <QString>

class QProcessEnvironment;

// How a sign-in address reaches a program started next (the studio's
// restart, the updater, the studio after an update): other users can read a
// process's command line, so it carries the address only up to its query;
// the whole text, query included, travels in the environment variable
// OCUVI_RESTART_SIGNIN_ADDRESS of the new process, which reads and removes
// it at start.
class SignInHandOver
{
public:
    static constexpr const char *Variable = "OCUVI_RESTART_SIGNIN_ADDRESS";

    // What the command line carries.
    static QString withoutQuery(const QString &address);
    // Sets the variable to the whole address, or removes it when empty.
    static void putInto(QProcessEnvironment *environment, const QString &address);
    // The variable's text when it is the positional address with a query (or
    // the same text), else the positional address. The variable is removed
    // whenever it was set, so no program started later inherits it.
    static QString take(const QString &positional);

    // A sign-out whose removal the keyring refused: the new start tells the
    // presenter the keyring still holds the account. Only a flag travels.
    static constexpr const char *KeyringKeptVariable = "OCUVI_RESTART_KEYRING_KEPT";
    static void putKeyringKept(QProcessEnvironment *environment, bool kept);
    // Whether the flag was set; it is removed either way.
    static bool takeKeyringKept();
};
