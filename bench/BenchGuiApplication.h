#pragma once

class QCoreApplication;

// The application of a benchmark that needs Qt Gui (OpenGL, pictures): on the
// display it is given, or off-screen when there is none. Hand it to
// BenchRatio::setApplicationFactory.
QCoreApplication *benchGuiApplication(int &argc, char **argv);
// The same for a benchmark of widgets.
QCoreApplication *benchWidgetApplication(int &argc, char **argv);

// Scene and channel threads of the engine delete themselves on the main
// thread once their loops have ended: runs its events for half a second.
void settleReleasedThreads();
