#pragma once

#include <string>

// The plain functions through which the shape kit reaches the board. The kit
// knows boards only by their engine id.

// Writes the kit's text to the board log as a debug message; the engine id is
// not printed.
void onPrintLog(int engineId, const std::string &text);
