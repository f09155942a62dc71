#pragma once

class QCoreApplication;

// The application of a benchmark that needs Qt Gui (OpenGL, pictures): on the
// display it is given, or off-screen when there is none. Hand it to
// BenchRatio::setApplicationFactory.
QCoreApplication *benchGuiApplication(int &argc, char **argv);
