/*
 * Builds the test program's main function from the suite's macro.
 */
#include "TestSuite.h"

#include <QApplication>

OCUVI_TEST_SUITE_MAIN()
