#pragma once

#include <string>

// The plain functions through which the shape kit reaches the board. The kit
// knows boards only by their engine id; the model defines them, so the kit
// builds below it.

// Writes the kit's text to the board log as a debug message; the engine id is
// not printed.
void onPrintLog(int engineId, const std::string &text);

class SKData;

// Hands one encoded board command to the board of the engine, which runs it
// before this returns; dropped when no board has that id.
void onNewCommandData(int engineId, const void *data, int length);
// A new item or command id of the engine's board as 16 bytes, owned by the
// caller; null when no board has that id.
SKData *newItemId(int engineId);
SKData *newCommandId(int engineId);
