// gpupost's tests, run on the OpenCL device of the machine (PoCL's CPU device
// on the build machines): every test class of this folder runs in this one
// program, so each kernel program is built once a run.
#include "TestSuite.h"

#include <QApplication>

OCUVI_TEST_SUITE_MAIN()
