/*
 * Runs the figure tests; a child-mode result of 0 or more becomes the exit code before any
 * QGuiApplication exists.
 */
#include "TestSuite.h"

#include <QGuiApplication>

int main(int argc, char **argv)
{
    const int child = TestSuite::runChildMode(argc, argv);
    if (child >= 0)
        return child;
    QGuiApplication app(argc, argv);
    return TestSuite::run(argc, argv);
}
