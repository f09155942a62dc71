/*
 * Gives a child mode the first chance to end the process, then runs the suite under a
 * QCoreApplication.
 */
#include "TestSuite.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    const int child = TestSuite::runChildMode(argc, argv);
    if (child >= 0)
        return child;
    QCoreApplication app(argc, argv);
    return TestSuite::run(argc, argv);
}
