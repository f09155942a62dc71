#pragma once

// The record is the capture library's: the share source and the screen
// capturers take the same one.
#include "capture/ScreenCaptureRecords.h"
