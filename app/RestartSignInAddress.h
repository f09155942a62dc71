#pragma once

#include <QString>

// Reads the full sign-in address of a restart from the environment.
class RestartSignInAddress
{
public:
    // Returns the variable's text when it is the given address with a query
    // (or the same text), else the given address. The variable is removed
    // whenever it was set, so no helper program inherits it.
    static QString take(const QString &positional);
};
