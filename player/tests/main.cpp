// VyoAccel's tests: every test class of this folder runs in this one program.
#include "TestSuite.h"

#include <QApplication>

OCUVI_TEST_SUITE_MAIN()
