#pragma once

#include <QByteArray>
#include <QList>

#include <functional>

// What every board fuzz target does once: writes its seeds into an empty
// corpus folder, starts an offscreen QApplication and silences the board's
// logs, which millions of inputs would only queue up.
void startBoardFuzzApp(int *argc, char ***argv, const QList<QByteArray> &seeds);
// The same, for seeds that need the application (items, pictures): made
// once it runs.
void startBoardFuzzApp(int *argc, char ***argv, const std::function<QList<QByteArray>()> &seeds);
