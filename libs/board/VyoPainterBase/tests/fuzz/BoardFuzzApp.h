#pragma once

#include <QByteArray>
#include <QList>

// What every board fuzz target does once: writes its seeds into an empty
// corpus folder, starts an offscreen QApplication and silences the board's
// logs, which millions of inputs would only queue up.
void startBoardFuzzApp(int *argc, char ***argv, const QList<QByteArray> &seeds);
