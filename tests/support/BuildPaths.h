#pragma once

#include <QString>

// Where the checkout and its build lie. Only BuildPaths.cpp is compiled with
// the folders, so every other test file reads the same in every checkout.
class BuildPaths
{
public:
    static QString sourceDir();   // the checkout
    static QString binaryDir();   // the build folder
    static QString appDir();      // build/bin
    static QString testDir();     // build/tests
    // A file of the checkout, by its path there ("outside/vyodnnl/tests/data/x.png").
    static QString source(const QString &relative);
};
